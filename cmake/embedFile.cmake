# Writes a C++ source that holds a file's bytes as an array, so that a program carries the file:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=name.h -DNAME=ARRAY_NAME -P embedFile.cmake
# defines ARRAY_NAME[] and ARRAY_NAME_SIZE, declared in HEADER.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line
set(bytes "")
set(offset 0)
while(offset LESS digits)
    string(SUBSTRING "${hex}" ${offset} 32 line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
    string(STRIP "${line}" line)
    string(APPEND bytes "    ${line}\n")
    math(EXPR offset "${offset} + 32")
endwhile()
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new "// ${name}, written in by the build\n#include \"${HEADER}\"\n\n"
    "const unsigned char ${NAME}[] = {\n${bytes}};\nconst std::size_t ${NAME}_SIZE = ${size};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
