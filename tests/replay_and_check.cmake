# Replays a log through qvt-host and runs a checker on what the replay wrote: the checker gets
# the log and the result text (an independent count of the log).
# -DHOST= -DPLUGIN= -DLOG= -DCHECKER= -DPYTHON= -DWORK=
# [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(checked "${LOG}")
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${WORK}" replay "${HOST_PATH_PREFIX}${LOG}"
          --out "${HOST_PATH_PREFIX}${WORK}/result.txt"
          --host-version 2.18  # the figures are what counts here, not the setup window
  RESULT_VARIABLE rc ERROR_VARIABLE err)
message(STATUS "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host replay failed (${rc})")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${checked}" "${WORK}/result.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CHECKER} found a difference")
endif()
