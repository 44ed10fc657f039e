# cmake -DIN=FILE -DOUT=SOURCE -P embed_file.cmake
# Writes SOURCE, a C++ source that defines glyphAtlasBytes and glyphAtlasSize
# (sdl/glyph_atlas_bytes.h) from the bytes of FILE.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REPEAT "[0-9a-f]" 32 line)
string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// Made by sdl/embed_file.cmake.\n#include \"sdl/glyph_atlas_bytes.h\"\n\nconst uint8_t glyphAtlasBytes[${size}] = {\n${bytes}};\nconst size_t glyphAtlasSize = ${size};\n")
