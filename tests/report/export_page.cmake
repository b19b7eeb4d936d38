# The page the plug-in writes at a Cabrillo export equals qvt-report's page of the same log, but
# for the line naming its source, and the "Output" box names it. The host replays the log for a
# Cabrillo run (the contest from the first to the last QSO, as qvt-report takes it), with the
# country file in the host's folder, where the plug-in finds the continents.
# -DREPORT= -DCTY= -DCTY_FILE= -DHOST= -DPLUGIN= -DLOG= -DWORK= [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/host")
file(COPY_FILE "${CTY_FILE}" "${WORK}/host/cty.dat")
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --operator ok --no-host-object
          --plugin "${HOST_PATH_PREFIX}${PLUGIN}" --dir "${HOST_PATH_PREFIX}${WORK}/host"
          replay "${HOST_PATH_PREFIX}${LOG}" --cabrillo --cty "${CTY}" --host-version 2.18
          --out "${HOST_PATH_PREFIX}${WORK}/result.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host replay --cabrillo failed (${rc})")
endif()
if(NOT "${out}${err}" MATCHES "Page produced: S58P\\.html")
  message(FATAL_ERROR "the \"Output\" box does not name the page")
endif()
execute_process(
  COMMAND ${EMULATOR} "${REPORT}" "${HOST_PATH_PREFIX}${LOG}" --cty "${CTY}"
          -o "${HOST_PATH_PREFIX}${WORK}/qvt-report.html"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-report failed (${rc}): ${err}")
endif()
foreach(page host/S58P.html qvt-report.html)
  if(NOT EXISTS "${WORK}/${page}")
    message(FATAL_ERROR "no page ${page}")
  endif()
  file(READ "${WORK}/${page}" text)
  string(REGEX REPLACE "<p class=\"source\" id=\"source\">[^\n]*</p>" "SOURCE" text "${text}")
  string(REGEX MATCHALL "SOURCE" sources "${text}")
  list(LENGTH sources n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${page}: ${n} source lines, expected 1")
  endif()
  file(WRITE "${WORK}/${page}.compared" "${text}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                "${WORK}/host/S58P.html.compared" "${WORK}/qvt-report.html.compared"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the plug-in's page differs from qvt-report's (${WORK})")
endif()
file(READ "${WORK}/qvt-report.html" page)
if(NOT page MATCHES "<h2>Continents</h2>")
  message(FATAL_ERROR "the page shows no continents")
endif()
message(STATUS "the plug-in's page equals qvt-report's but for the source line")
