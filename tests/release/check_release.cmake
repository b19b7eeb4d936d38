# Checks a plug-in of the release under Wine: qvt-host.exe loads it (`plugin-info`) and its
# version resource reads back as the release's version, product name and copyright.
#
#   -DHOST=qvt-host.exe -DEMULATOR=<wine runner> -DHOST_PATH_PREFIX=Z: -DWORK=<scratch folder>
#   -DVERSION= -DPRODUCT= -DCOPYRIGHT=    what the resource must say
#   -DPLUGIN=QVT.dll                      the plug-in to check, or
#   -DZIP=qvt-<version>.zip               a release zip (the environment's QVT_RELEASE_ZIP
#                                         first): its SHA256SUMS hold for every file, it has
#                                         every file an operator needs, and its QVT.dll is checked
cmake_minimum_required(VERSION 3.25)
foreach(var HOST WORK VERSION PRODUCT COPYRIGHT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_release.cmake needs -D${var}=")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(DEFINED ZIP)
  if(DEFINED ENV{QVT_RELEASE_ZIP})
    set(ZIP "$ENV{QVT_RELEASE_ZIP}")
  endif()
  if(NOT EXISTS "${ZIP}")
    message("no release zip at ${ZIP}: run scripts/release.sh")
    return()
  endif()
  file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${WORK}")
  set(top "${WORK}/qvt-${VERSION}")
  if(NOT IS_DIRECTORY "${top}")
    message(FATAL_ERROR "${ZIP}: no folder qvt-${VERSION} inside")
  endif()
  file(GLOB_RECURSE packed RELATIVE "${top}" "${top}/*")
  foreach(needed QVT.dll cty.dat GUIDE.html LICENSE SHA256SUMS
                 licenses/Chart.js-LICENSE.md licenses/cty.dat-copyright.txt
                 licenses/mingw-w64-runtime-copyright.txt)
    if(NOT needed IN_LIST packed)
      message(FATAL_ERROR "${ZIP}: no ${needed}")
    endif()
  endforeach()
  # Every file but SHA256SUMS itself is listed there with its checksum.
  file(STRINGS "${top}/SHA256SUMS" sums)
  set(listed "")
  foreach(line IN LISTS sums)
    if(NOT line MATCHES "^([0-9a-f]+)  (.+)$")
      message(FATAL_ERROR "SHA256SUMS: unreadable line '${line}'")
    endif()
    set(want "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    file(SHA256 "${top}/${name}" got)
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "SHA256SUMS: ${name} has ${got}, the list says ${want}")
    endif()
    list(APPEND listed "${name}")
  endforeach()
  list(REMOVE_ITEM packed SHA256SUMS ${listed})
  if(packed)
    message(FATAL_ERROR "SHA256SUMS leaves out: ${packed}")
  endif()
  set(PLUGIN "${top}/QVT.dll")
  # The report program, in the releases that have it, tells the same version.
  if(EXISTS "${top}/qvt-report.exe")
    execute_process(COMMAND ${EMULATOR} "${top}/qvt-report.exe" --version
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
    string(FIND "${out}" " ${VERSION}" at)
    if(NOT rc EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "qvt-report.exe --version (${rc}) says '${out}', not ${VERSION}\n${err}")
    endif()
  endif()
endif()

# Loaded from a folder of its own, as from a host's Plugins folder.
execute_process(
  COMMAND ${EMULATOR} "${HOST}" --plugin "${HOST_PATH_PREFIX}${PLUGIN}" plugin-info
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qvt-host plugin-info failed (${rc}):\n${out}\n${err}")
endif()
string(REPLACE "\r" "" out "${out}")
string(CONCAT want
  "plugin-info -> loaded\n"
  "GetSetName(0) -> \"QVT (C)\"\n"
  "file version -> ${VERSION}.0\n"
  "product version -> ${VERSION}.0\n"
  "ProductName -> \"${PRODUCT}\"\n"
  "ProductVersion -> \"${VERSION}\"\n"
  "FileDescription -> \"QVT contest-statistics plug-in\"\n"
  "FileVersion -> \"${VERSION}\"\n"
  "LegalCopyright -> \"${COPYRIGHT}\"\n"
  "OriginalFilename -> \"QVT.dll\"\n")
if(NOT out STREQUAL want)
  message(FATAL_ERROR "${PLUGIN}: plugin-info says\n${out}\nexpected\n${want}\n${err}")
endif()
message(STATUS "${PLUGIN}: loads; version resource ${VERSION}")
