# Writes a C++ source that holds a file's bytes as an array, so that a program carries the file
# without reading it at run time:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DSYMBOL=kName -DHEADER=name.h -P embed_file.cmake
# gives `const unsigned char kName[]` (a zero byte after the file's) and `const std::size_t
# kNameSize`, which HEADER declares (SYMBOL may be qualified: qvt::host::kName).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of 32 bytes keep the file readable for tools that dislike long lines.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by cmake/embed_file.cmake; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "const unsigned char ${SYMBOL}[] = {\n${bytes}0x00};\n"
  "const std::size_t ${SYMBOL}Size = ${size};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
