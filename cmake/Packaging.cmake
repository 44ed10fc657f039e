# The players' download, made by the "package" target:
# QuorlenixKavo-<version>-win64.zip in the build folder, holding the program and README.txt.
# Only the game has install rules, so no test or tool ends up in it.
configure_file("${CMAKE_CURRENT_LIST_DIR}/player-readme.txt.in" "${CMAKE_BINARY_DIR}/README.txt"
  @ONLY NEWLINE_STYLE CRLF)
install(TARGETS QuorlenixKavo RUNTIME DESTINATION .)
install(FILES "${CMAKE_BINARY_DIR}/README.txt" DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(qk_windows_bits win64)
else()
  set(qk_windows_bits win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME QuorlenixKavo)
set(CPACK_PACKAGE_FILE_NAME "QuorlenixKavo-${PROJECT_VERSION}-${qk_windows_bits}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(QK_PACKAGE_FILE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
include(CPack)
