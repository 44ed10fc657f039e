# Regenerates the glyph atlas and compares it with the committed one byte for byte.
#   cmake -DGENERATOR=path [-DEMULATOR=runner] -DCOMMITTED=file -P check_atlas_reproduces.cmake
cmake_minimum_required(VERSION 3.16)
file(REMOVE "glyphs.qkga")
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "glyphs.qkga" ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed (${result}): ${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "glyphs.qkga" "${COMMITTED}" RESULT_VARIABLE different)
if(different)
  file(SIZE "glyphs.qkga" made)
  file(SIZE "${COMMITTED}" kept)
  message(FATAL_ERROR "the generator draws an atlas of ${made} bytes unlike the committed one of ${kept} bytes; "
                      "run glyph_atlas on resources/glyphs/glyphs.qkga and commit it")
endif()
message("the committed atlas is what the generator draws")
