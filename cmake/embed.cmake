# Turns a data file into a C++ source holding its bytes.
file(READ ${IN} content HEX)
string(LENGTH "${content}" hexlen)
math(EXPR len "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT} "#include <cstddef>\nnamespace tvk {\nextern const unsigned char Builtin_Texts_Data[] = {${bytes} 0};\nextern const std::size_t Builtin_Texts_Size = ${len};\n}\n")
