# Replays a log through qvt-host and runs a checker on what the replay wrote: with REPORT off,
# the checker gets the log and the result text (an independent count of the log); with REPORT
# on, the replay also writes the report page, which must find its figures in agreement, and the
# checker gets the page and the result text.
# -DHOST= -DPLUGIN= -DLOG= -DCHECKER= -DPYTHON= -DWORK= [-DREPORT=ON]
# [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(report_args "")
set(checked "${LOG}")
if(REPORT)
  set(report_args --report "${HOST_PATH_PREFIX}${WORK}/report.html")
  set(checked "${WORK}/report.html")
endif()
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${WORK}" replay "${HOST_PATH_PREFIX}${LOG}"
          --out "${HOST_PATH_PREFIX}${WORK}/result.txt" ${report_args}
          --host-version 2.18  # the figures are what counts here, not the setup window
  RESULT_VARIABLE rc ERROR_VARIABLE err)
message(STATUS "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host replay failed (${rc})")
endif()
if(REPORT AND err MATCHES "report: not in agreement")
  message(FATAL_ERROR "the report found figures that disagree")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${checked}" "${WORK}/result.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CHECKER} found a difference")
endif()
