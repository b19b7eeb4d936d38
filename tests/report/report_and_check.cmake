# Makes the contest page of a log with qvt-report and runs a checker on it.
# -DREPORT= -DCTY= -DLOG= -DCHECKER= -DPYTHON= -DWORK= [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${EMULATOR} "${REPORT}" "${HOST_PATH_PREFIX}${LOG}" --cty "${CTY}"
          -o "${HOST_PATH_PREFIX}${WORK}/page.html"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
message(STATUS "${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-report failed (${rc})")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${WORK}/page.html"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${CHECKER} found a difference")
endif()
