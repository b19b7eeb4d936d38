# qvt-host exits 1 with one clear line when the result's bad-QSO count is not the number of QSOs
# the plug-in rejected: here the bad-QSO file cannot be made (a folder stands in its place), so
# the plug-in counts none of the log's one rejected QSO.
# -DHOST= -DPLUGIN= -DLOG= -DWORK= [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/BadQSO_StatsKMNQ_13_03_2021.txt")
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --no-host-object --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${WORK}" replay "${HOST_PATH_PREFIX}${LOG}" --host-version 2.18
          --out "${HOST_PATH_PREFIX}${WORK}/result.txt"
  RESULT_VARIABLE rc ERROR_VARIABLE err)
message(STATUS "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "qvt-host reported success with a bad-QSO count that is not the log's")
endif()
string(REGEX MATCHALL "qvt-host: the result counts 0 bad QSOs, the plug-in rejected 1: its bad-QSO file is stale" said "${err}")
list(LENGTH said n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "no one clear line about the stale bad-QSO file")
endif()
