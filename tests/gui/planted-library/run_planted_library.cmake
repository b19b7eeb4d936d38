# A stand-in comctl32.dll lies beside the host's executable, and Wine is told to prefer a native
# comctl32 over its own (by default it takes its own whatever lies where, and the test would
# prove nothing). The host, the plug-in and the stand-in are copied into a folder of their own,
# so that no other test finds the stand-in.
#
# First a program in that folder loads "comctl32.dll" by its bare name: the stand-in's entry
# must run (it leaves a mark), or the folder does not show what it is meant to. Then the host
# runs a script that opens the DXCC window: the window must appear (its standard output must
# match) and the stand-in's entry must not have run.
#
#   -DHOST=qvt-host.exe  -DPLUGIN=QVT.dll  -DPLANTED=<stand-in comctl32.dll>
#   -DLOADER=<program that loads a library by bare name>  -DEMULATOR=<wine runner>
#   -DHOST_PATH_PREFIX=Z:  (paths as the Windows programs see them)
#   -DSCRIPT=<script of host calls>  -DEXPECTED=<its expected standard output>  -DWORK=<scratch>
#   -DARTIFACTS=<folder for the screenshot the script takes>
foreach(var HOST PLUGIN PLANTED LOADER EMULATOR HOST_PATH_PREFIX SCRIPT EXPECTED WORK ARTIFACTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_planted_library.cmake needs -D${var}=")
  endif()
endforeach()

set(bin "${WORK}/bin")
set(folder "${WORK}/folder")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${bin}" "${folder}")
get_filename_component(host_name "${HOST}" NAME)
get_filename_component(plugin_name "${PLUGIN}" NAME)
get_filename_component(loader_name "${LOADER}" NAME)
file(COPY_FILE "${HOST}" "${bin}/${host_name}")
file(COPY_FILE "${PLUGIN}" "${bin}/${plugin_name}")
file(COPY_FILE "${LOADER}" "${bin}/${loader_name}")
file(COPY_FILE "${PLANTED}" "${bin}/comctl32.dll")
set(mark "${bin}/comctl32.dll.loaded")

set(ENV{WINEDLLOVERRIDES} "comctl32=n,b;mscoree,mshtml=")

execute_process(COMMAND ${EMULATOR} "${HOST_PATH_PREFIX}${bin}/${loader_name}" comctl32.dll
                WORKING_DIRECTORY "${folder}" TIMEOUT 60
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE ignored)
if(NOT EXISTS "${mark}")
  message(FATAL_ERROR "a program beside the stand-in comctl32.dll did not load it by its bare "
                      "name: this Wine does not show the planted library (WINEDLLOVERRIDES?)")
endif()
file(REMOVE "${mark}")

execute_process(
  COMMAND ${EMULATOR} "${HOST_PATH_PREFIX}${bin}/${host_name}" --operator ok --plugin "${HOST_PATH_PREFIX}${bin}/${plugin_name}"
          --dir "${HOST_PATH_PREFIX}${folder}" run "${HOST_PATH_PREFIX}${SCRIPT}"
  OUTPUT_FILE "${WORK}/stdout.txt"
  ERROR_FILE "${WORK}/stderr.txt"
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(EXISTS "${folder}/planted-library.bmp")
  file(COPY_FILE "${folder}/planted-library.bmp" "${ARTIFACTS}/planted-library.bmp")
endif()
file(READ "${WORK}/stdout.txt" got)
file(READ "${WORK}/stderr.txt" err)
set(failures "")
if(EXISTS "${mark}")
  string(APPEND failures "the stand-in comctl32.dll beside the host was loaded (its DllMain ran)\n")
endif()
if(NOT rc EQUAL 0)
  string(APPEND failures "qvt-host failed (${rc})\n")
endif()
file(READ "${EXPECTED}" want)
if(NOT got STREQUAL want)
  string(APPEND failures "standard output differs\n--- expected\n${want}--- got\n${got}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}\nstderr:\n${err}")
endif()
