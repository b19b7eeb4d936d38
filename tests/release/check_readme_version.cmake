# README.md names the release's version and its zip within its first lines.
#   -DREADME=README.md -DVERSION=1.0.0
file(STRINGS "${README}" lines LIMIT_COUNT 12)
string(JOIN "\n" head ${lines})
foreach(needed "Version ${VERSION}." "qvt-${VERSION}.zip")
  string(FIND "${head}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md: no \"${needed}\" in its first lines")
  endif()
endforeach()
