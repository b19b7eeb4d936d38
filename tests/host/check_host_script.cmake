# Runs one script through qvt-host and compares its standard output with the expected file;
# standard error must stay empty. SHOT=present|absent checks the screenshot screen.bmp.
# -DHOST= -DPLUGIN= -DSCRIPT= -DEXPECTED= -DWORK= [-DOPTIONS=] [-DSHOT=]
# [-DEMULATOR= -DHOST_PATH_PREFIX=Z:]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
file(READ "${EXPECTED}" expected)
execute_process(
  COMMAND ${EMULATOR} "${HOST}" ${options} --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${WORK}" run "${HOST_PATH_PREFIX}${SCRIPT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host failed (${rc})\n--- output:\n${out}--- errors:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "qvt-host wrote to standard error:\n${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected:\n${expected}--- got:\n${out}")
endif()
if(SHOT STREQUAL "present")
  if(NOT EXISTS "${WORK}/screen.bmp")
    message(FATAL_ERROR "no screenshot screen.bmp")
  endif()
  file(READ "${WORK}/screen.bmp" magic LIMIT 2)
  if(NOT magic STREQUAL "BM")
    message(FATAL_ERROR "screen.bmp is not a BMP file")
  endif()
elseif(SHOT STREQUAL "absent" AND EXISTS "${WORK}/screen.bmp")
  message(FATAL_ERROR "a screenshot was written where none is taken")
endif()
