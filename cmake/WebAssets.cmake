# qk_web_assets(TARGET OUTPUT_DIR): a target that makes OUTPUT_DIR/sprites.png (the sixteen
# sprites from resources/bitmaps, black transparent where colour keyed) and
# OUTPUT_DIR/glyphs.qkga (the glyph atlas) for the web page, with Python 3 alone, so that
# any build, Emscripten's too, can call it. See tools/web_assets/make_web_assets.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QK_WEB_ASSETS_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

function(qk_web_assets target output_dir)
  set(resources "${QK_WEB_ASSETS_ROOT}/resources")
  set(script "${QK_WEB_ASSETS_ROOT}/tools/web_assets/make_web_assets.py")
  file(GLOB bitmaps "${resources}/bitmaps/*.bmp")
  add_custom_command(
    OUTPUT "${output_dir}/sprites.png" "${output_dir}/glyphs.qkga"
    COMMAND "${Python3_EXECUTABLE}" "${script}" "${resources}" "${output_dir}"
    DEPENDS "${script}" ${bitmaps} "${resources}/glyphs/glyphs.qkga"
    COMMENT "Making the web page's sprites.png and glyphs.qkga"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output_dir}/sprites.png" "${output_dir}/glyphs.qkga")
endfunction()
