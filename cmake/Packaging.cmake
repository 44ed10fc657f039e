# The players' download, made by the "package" target: QuorlenixKavo-<version>-win64.zip
# in the build folder, holding the program and README.txt, and SHA256SUMS beside it.
# The zip is the same file for every build of one commit (see package_zip.py).
configure_file("${CMAKE_CURRENT_LIST_DIR}/player-readme.txt.in" "${CMAKE_BINARY_DIR}/README.txt"
  @ONLY NEWLINE_STYLE CRLF)
# Only the game has install rules, so no test or tool ends up in an installed tree.
install(TARGETS QuorlenixKavo RUNTIME DESTINATION .)
install(FILES "${CMAKE_BINARY_DIR}/README.txt" DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(qk_windows_bits win64)
else()
  set(qk_windows_bits win32)
endif()
set(QK_PACKAGE_FILE "${CMAKE_BINARY_DIR}/QuorlenixKavo-${PROJECT_VERSION}-${qk_windows_bits}.zip")
find_package(Python3 COMPONENTS Interpreter)
# A build folder made when CPack wrote the zip still holds CPack's files, and CMake keeps the
# name "package" for CPack while they are there.
file(REMOVE "${CMAKE_BINARY_DIR}/CPackConfig.cmake" "${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake")
if(Python3_Interpreter_FOUND)
  add_custom_target(package
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/package_zip.py"
      --sources "${PROJECT_SOURCE_DIR}" --zip "${QK_PACKAGE_FILE}"
      "$<TARGET_FILE:QuorlenixKavo>" "${CMAKE_BINARY_DIR}/README.txt"
    VERBATIM)
else()
  add_custom_target(package
    COMMAND "${CMAKE_COMMAND}" -E echo "The package target needs Python 3."
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
endif()
add_dependencies(package QuorlenixKavo)
