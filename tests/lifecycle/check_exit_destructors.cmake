cmake_policy(SET CMP0057 NEW)
# Fails when an object file of the plug-in library leaves a destructor for the runtime to run at
# thread exit or library unload: a thread-local object with a destructor (it makes the runtime
# hold the library until the thread's exit callback, which then unmaps it under the loader lock
# and freezes a host waiting on that lock), or a static one (run under the loader lock at
# unload, or at process exit after the other threads were killed).
# Arguments: -DNM=<nm> -DOBJECTS=<object files, ;-separated>
set(forbidden "_atexit" "___cxa_atexit" "___cxa_thread_atexit" "__onexit" "atexit"
    "__cxa_atexit" "__cxa_thread_atexit")
set(found "")
list(FILTER OBJECTS INCLUDE REGEX "\\.(obj|o)$")
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${NM} -u ${object} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  string(REPLACE "\n" ";" lines "${undefined}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ *U +" "" symbol "${line}")
    if("${symbol}" IN_LIST forbidden)
      get_filename_component(name ${object} NAME)
      list(APPEND found "${name}: ${symbol}")
    endif()
  endforeach()
endforeach()
list(LENGTH OBJECTS count)
if(count EQUAL 0)
  message(FATAL_ERROR "no object files to check")
endif()
if(found)
  string(REPLACE ";" "\n  " listed "${found}")
  message(FATAL_ERROR "destructors left for the runtime to run at exit or unload:\n  ${listed}\n"
                      "Use a plain pointer or platform::NeverDestroyed instead.")
endif()
message(STATUS "${count} object files: no destructor left for exit or unload")
