# qvt-report refuses what it cannot make a page of, with a non-zero exit and one clear line, and
# writes no page: each case is "exit status|expected line|arguments, comma-separated".
# -DREPORT= -DCTY= -DLOG= -DWORK= [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(RANDOM LENGTH 2000 ALPHABET "\t !#%&()*+-./0123456789:<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_{|}~" garbage)
file(WRITE "${WORK}/garbage.log" "${garbage}")
file(WRITE "${WORK}/empty-cty.dat" "")
set(P "${HOST_PATH_PREFIX}${WORK}")
set(cases
  "1|is no Cabrillo or ADIF log with a QSO that can be read|${P}/garbage.log,--cty,${CTY}"
  "1|cannot read the log|${P}/missing.log,--cty,${CTY}"
  "1|cannot read the log|${P},--cty,${CTY}"
  "1|cannot be read or holds no country|${HOST_PATH_PREFIX}${LOG},--cty,${P}/empty-cty.dat"
  "1|cannot be read or holds no country|${HOST_PATH_PREFIX}${LOG},--cty,${P}/missing-cty.dat"
  "2|--break-minutes takes 1 to 1440|${HOST_PATH_PREFIX}${LOG},--cty,${CTY},--break-minutes,0"
  "2|no option '--bogus'|${HOST_PATH_PREFIX}${LOG},--bogus"
  "1|cannot write the page|${HOST_PATH_PREFIX}${LOG},--cty,${CTY},-o,${P}")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(POP_FRONT parts status line)
  string(REPLACE "," ";" args "${parts}")
  # The last case names its own page (a folder); the others write page.html if anything.
  if(c MATCHES "cannot write the page")
    execute_process(COMMAND ${EMULATOR} "${REPORT}" ${args} RESULT_VARIABLE rc ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${EMULATOR} "${REPORT}" ${args} -o "${P}/page.html"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
  endif()
  string(FIND "${err}" "${line}" at)
  if(NOT rc EQUAL status OR at EQUAL -1)
    message(FATAL_ERROR "qvt-report ${args}: exit ${rc} (expected ${status}), said:\n${err}")
  endif()
  if(EXISTS "${WORK}/page.html")
    message(FATAL_ERROR "qvt-report ${args}: a page was written")
  endif()
endforeach()
message(STATUS "every refusal said and exited as expected")
