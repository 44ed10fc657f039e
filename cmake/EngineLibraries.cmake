# The engine's libraries, from the bottom up: plain C++ that the program, its tools and
# tests and the web page all build from the same folders' CMake files. Included by the
# top-level CMakeLists.txt and by web/CMakeLists.txt, with the project's root as an include
# directory. An Emscripten build gets no platform entries from platform/: the page has its own.
set(QK_ENGINE_FOLDERS
  platform
  input
  game
  recording
  presentation
  session)
foreach(folder IN LISTS QK_ENGINE_FOLDERS)
  add_subdirectory("${CMAKE_CURRENT_LIST_DIR}/../${folder}" "${CMAKE_BINARY_DIR}/${folder}")
endforeach()
