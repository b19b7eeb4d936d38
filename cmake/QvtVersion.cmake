# The one version number of the release (project(VERSION) in CMakeLists.txt) and its names,
# for every program and page that shows them.
#
#   qvt_version: an interface library; link it and include "qvt/version.h" (QVT_VERSION_TEXT,
#                QVT_VERSION_MAJOR/MINOR/PATCH, QVT_PRODUCT_NAME, QVT_COPYRIGHT).
#   qvt_version_resource(TARGET "description"): on Windows, gives the DLL or EXE a version
#                resource (file and product version, product name, description, copyright).
set(QVT_PRODUCT_NAME "QVT contest statistics")
set(QVT_COPYRIGHT "Copyright (C) 2026 the QVT plug-in developers (MIT licence)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/qvt/version.h @ONLY)
add_library(qvt_version INTERFACE)
target_include_directories(qvt_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

function(qvt_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  if(type STREQUAL "SHARED_LIBRARY")
    set(QVT_RC_FILETYPE VFT_DLL)
    set(QVT_RC_FILENAME "${name}.dll")
  else()
    set(QVT_RC_FILETYPE VFT_APP)
    set(QVT_RC_FILENAME "${name}.exe")
  endif()
  set(QVT_RC_INTERNAL "${name}")
  set(QVT_RC_DESCRIPTION "${description}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
               ${PROJECT_BINARY_DIR}/generated/qvt/version.h)
  target_link_libraries(${target} PRIVATE qvt_version)
endfunction()
