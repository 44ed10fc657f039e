# GoogleTest is built from source with the project's own compiler (Debian ships it
# in /usr/src/googletest), so the same tests build for the host and for Windows.
set(QK_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(QK_HAVE_GTEST OFF)
if(QK_BUILD_TESTS)
  enable_testing()
  if(EXISTS "${QK_GTEST_SOURCE_DIR}/CMakeLists.txt")
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory("${QK_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
    set(QK_HAVE_GTEST ON)
  else()
    find_package(GTest QUIET)
    if(GTest_FOUND)
      add_library(gtest_main ALIAS GTest::gtest_main)
      add_library(gtest ALIAS GTest::gtest)
      set(QK_HAVE_GTEST ON)
    else()
      message(STATUS "GoogleTest not found: tests are not built")
    endif()
  endif()
endif()

if(CMAKE_CROSSCOMPILING AND WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(QK_TEST_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in" "${CMAKE_BINARY_DIR}/wine-run" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
endif()

# qk_add_test(NAME SOURCES files... LIBRARIES libs... [RESOURCES])
# One executable and one CTest test per group of related cases: each Wine process
# costs about a second to start, so cases are not registered one by one.
# Each test runs in a working directory of its own, because the game writes its
# record file into the working directory.
function(qk_add_test name)
  cmake_parse_arguments(ARG "RESOURCES" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_RESOURCES)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:qk_resources>)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} gtest_main)
  set(workdir "${CMAKE_CURRENT_BINARY_DIR}/${name}.work")
  file(MAKE_DIRECTORY "${workdir}")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${workdir}")
endfunction()
