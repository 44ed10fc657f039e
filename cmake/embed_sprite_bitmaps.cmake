# cmake -DTABLE=sprite_table.cpp -DIDS=resource_ids.h -DBITMAPS=DIR -DOUT=FILE -P embed_sprite_bitmaps.cmake
# Writes FILE, a C++ source that defines spriteBitmapFiles (presentation/sprite_bitmaps.h):
# the bytes of DIR/bitmap_ID.bmp for each IDB_ name in the sprite table, in its order.
file(READ "${TABLE}" table)
file(READ "${IDS}" ids)
string(REGEX MATCHALL "IDB_[A-Z0-9_]+" names "${table}")
set(arrays "")
set(entries "")
foreach(name IN LISTS names)
  if(NOT ids MATCHES "#define ${name} ([0-9]+)")
    message(FATAL_ERROR "${IDS} defines no number for ${name}, which ${TABLE} names")
  endif()
  set(id "${CMAKE_MATCH_1}")
  file(READ "${BITMAPS}/bitmap_${id}.bmp" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REPEAT "[0-9a-f]" 32 line)  # sixteen bytes a line
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const uint8_t bitmap_${id}[${size}] = {\n${bytes}};\n")
  string(APPEND entries "    {${id}, bitmap_${id}, sizeof bitmap_${id}},\n")
endforeach()
set(text "// Made by cmake/embed_sprite_bitmaps.cmake from the sprite table and the bitmaps it names.\n#include \"presentation/sprite_bitmaps.h\"\n\nnamespace {\n\n${arrays}\n}  // namespace\n\nconst BitmapFile spriteBitmapFiles[SpriteCount] = {\n${entries}};\n")
file(WRITE "${OUT}" "${text}")
