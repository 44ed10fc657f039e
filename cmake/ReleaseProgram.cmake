# The Windows program as players get it: built from the same commit in any folder, on any
# day, it is the same file, with no path of the build machine inside. A Release program is
# stripped; its debug information stays beside it in the build folder, in <program>.debug.
if(MINGW)
  # Paths relative to the sources (and a test's failure names its file that way). GCC tries
  # the last map first, so the build folder, which may lie inside the sources, wins.
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# qk_release_program(TARGET), in the folder that makes TARGET.
function(qk_release_program target)
  if(NOT MINGW OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    return()
  endif()
  set(program "$<TARGET_FILE_NAME:${target}>")
  # objcopy and strip write the time of day into the header, unless SOURCE_DATE_EPOCH gives
  # one: 0, as the linker leaves it.
  set(fixed_date "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=0)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${fixed_date} "${CMAKE_OBJCOPY}" --only-keep-debug "${program}" "${program}.debug"
    COMMAND ${fixed_date} "${CMAKE_STRIP}" --strip-all "${program}"
    COMMAND ${fixed_date} "${CMAKE_OBJCOPY}" "--add-gnu-debuglink=${program}.debug" "${program}"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()
