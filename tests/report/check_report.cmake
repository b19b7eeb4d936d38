# Replays a log with --report through qvt-host and runs a checker on the page and the result:
# -DHOST= -DPLUGIN= -DLOG= -DCHECKER= -DPYTHON= -DWORK= [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${WORK}" replay "${HOST_PATH_PREFIX}${LOG}"
          --out "${HOST_PATH_PREFIX}${WORK}/result.txt"
          --report "${HOST_PATH_PREFIX}${WORK}/report.html"
          --host-version 2.18  # the figures are what counts here, not the setup window
  RESULT_VARIABLE rc ERROR_VARIABLE err)
message(STATUS "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host replay --report failed (${rc})")
endif()
if(err MATCHES "report: not in agreement")
  message(FATAL_ERROR "the report found figures that disagree")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${WORK}/report.html" "${WORK}/result.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the report is not as expected")
endif()
