# Runs one scenario: `qvt-host --dir <fresh folder> run script.txt` against the built plug-in
# (or, for a folder with replay-args.txt, `qvt-host --dir <fresh folder> replay LOG [OPTIONS]
# --out <folder>/result.txt` with LOG and OPTIONS from that file, LOG inside the scenario's
# folder), then compares every file under the scenario's expected/ folder byte for byte with what the
# run produced (expected/stdout.txt is the run's standard output), and fails on any file the
# run left in the folder that expected/ does not list.
#
#   -DHOST=qvt-host  -DPLUGIN=libqvt.so|QVT.dll  -DSCENARIO=<folder>  -DWORK=<scratch folder>
#   [-DEMULATOR=<wine runner>]  [-DHOST_PATH_PREFIX=Z:]  (paths as the Windows program sees them)
#   [-DDECORATED=1]  look the entry points up by their decorated names (Windows plug-in)
# A file named in the scenario's produced-unchecked.txt must be made but is not compared.
# With the environment variable QVT_UPDATE_GOLDEN set (the switch of every expected file), the
# run's files are copied into expected/ instead of compared (to make a scenario; read every file
# before committing it).
foreach(var HOST PLUGIN SCENARIO WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_scenario.cmake needs -D${var}=")
  endif()
endforeach()

set(folder "${WORK}/folder")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${folder}")

# The host's own files that a script writes are inputs, not results.
set(host_inputs "Kelvo2.ini")

# Extra options of the host for the scenario (e.g. --no-host-object), from host-args.txt.
set(host_args "")
if(EXISTS "${SCENARIO}/host-args.txt")
  file(STRINGS "${SCENARIO}/host-args.txt" host_args LIMIT_COUNT 1)
  separate_arguments(host_args UNIX_COMMAND "${host_args}")
endif()

# A scenario that does not look at the windows offers no automation object: the object of a
# window scenario running beside it is then the only one the plug-ins can find.
if(DEFINED EMULATOR AND NOT EMULATOR STREQUAL "" AND NOT WINDOWS_ONLY)
  list(APPEND host_args --no-host-object)
endif()

set(lookup "")
if(DECORATED)
  set(lookup --decorated)
endif()
if(EXISTS "${SCENARIO}/replay-args.txt")
  file(STRINGS "${SCENARIO}/replay-args.txt" replay_args LIMIT_COUNT 1)
  separate_arguments(replay_args UNIX_COMMAND "${replay_args}")
  list(POP_FRONT replay_args log)
  set(command replay "${HOST_PATH_PREFIX}${SCENARIO}/${log}" ${replay_args}
              --out "${HOST_PATH_PREFIX}${folder}/result.txt")
else()
  set(command run "${HOST_PATH_PREFIX}${SCENARIO}/script.txt")
endif()
execute_process(
  COMMAND ${EMULATOR} "${HOST}" ${lookup} ${host_args} --operator ok --plugin "${HOST_PATH_PREFIX}${PLUGIN}"
          --dir "${HOST_PATH_PREFIX}${folder}" ${command}
  OUTPUT_FILE "${WORK}/stdout.txt"
  ERROR_FILE "${WORK}/stderr.txt"
  RESULT_VARIABLE rc
  TIMEOUT 120)
file(READ "${WORK}/stderr.txt" err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host failed (${rc}):\n${err}")
endif()

file(GLOB_RECURSE produced RELATIVE "${folder}" "${folder}/*")
list(REMOVE_ITEM produced ${host_inputs})

if(DEFINED ENV{QVT_UPDATE_GOLDEN})
  file(REMOVE_RECURSE "${SCENARIO}/expected")
  file(MAKE_DIRECTORY "${SCENARIO}/expected")
  file(COPY_FILE "${WORK}/stdout.txt" "${SCENARIO}/expected/stdout.txt")
  foreach(rel IN LISTS produced)
    get_filename_component(dir "${SCENARIO}/expected/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${folder}/${rel}" "${SCENARIO}/expected/${rel}")
  endforeach()
  message(STATUS "expected files written for ${SCENARIO}")
  return()
endif()

file(GLOB_RECURSE expected RELATIVE "${SCENARIO}/expected" "${SCENARIO}/expected/*")
set(failures "")
foreach(rel IN LISTS expected)
  if(rel STREQUAL "stdout.txt")
    set(actual "${WORK}/stdout.txt")
  else()
    set(actual "${folder}/${rel}")
    list(REMOVE_ITEM produced "${rel}")
  endif()
  if(NOT EXISTS "${actual}")
    string(APPEND failures "missing: ${rel}\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCENARIO}/expected/${rel}"
                          "${actual}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    file(READ "${SCENARIO}/expected/${rel}" want)
    file(READ "${actual}" got)
    string(APPEND failures "differs: ${rel}\n--- expected\n${want}\n--- got (${actual})\n${got}\n")
  endif()
endforeach()
# Files the run must make whose contents other tests check (the contest page of an export),
# one name a line in produced-unchecked.txt.
if(EXISTS "${SCENARIO}/produced-unchecked.txt")
  file(STRINGS "${SCENARIO}/produced-unchecked.txt" unchecked)
  foreach(rel IN LISTS unchecked)
    if(NOT EXISTS "${folder}/${rel}")
      string(APPEND failures "missing: ${rel}\n")
    endif()
    list(REMOVE_ITEM produced "${rel}")
  endforeach()
endif()
foreach(rel IN LISTS produced)
  string(APPEND failures "not expected: ${rel}\n")
endforeach()
if(failures)
  message(FATAL_ERROR "scenario ${SCENARIO}:\n${failures}\nstderr:\n${err}")
endif()
