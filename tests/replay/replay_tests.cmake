# Recorded games played through the replay tool, checked at chosen frames.
foreach(recorded first_drop best_score no_save recorded_session)
  set(workdir "${CMAKE_CURRENT_BINARY_DIR}/replay_${recorded}.work")
  file(MAKE_DIRECTORY "${workdir}")
  add_test(NAME replay_${recorded}
           COMMAND "${CMAKE_COMMAND}" "-DREPLAY=$<TARGET_FILE:replay>" "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   "-DEXPECT=${CMAKE_CURRENT_LIST_DIR}/${recorded}.expect" -P "${CMAKE_CURRENT_LIST_DIR}/check_replay.cmake"
           WORKING_DIRECTORY "${workdir}")
endforeach()

# The same games drawn both ways in a window on the X display: every frame, and only the
# frames that change. The window opens in a corner where no other test's window goes.
if(WIN32)
  set(workdir "${CMAKE_CURRENT_BINARY_DIR}/replay_pictures.work")
  file(MAKE_DIRECTORY "${workdir}")
  add_test(NAME replay_pictures_match
           COMMAND "${CMAKE_COMMAND}" "-DREPLAY=$<TARGET_FILE:replay>" "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   "-DGAMES=${CMAKE_CURRENT_LIST_DIR}" "-DMEASURED=${PROJECT_SOURCE_DIR}/tools/measure/recorded_game.keys"
                   -P "${CMAKE_CURRENT_LIST_DIR}/compare_pictures.cmake"
           WORKING_DIRECTORY "${workdir}")
endif()

# Every recorded game through its link, on every build.
set(workdir "${CMAKE_CURRENT_BINARY_DIR}/replay_links.work")
file(MAKE_DIRECTORY "${workdir}")
add_test(NAME replay_links
         COMMAND "${CMAKE_COMMAND}" "-DREPLAY=$<TARGET_FILE:replay>" "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 "-DGAMES=${CMAKE_CURRENT_LIST_DIR}" "-DMEASURED=${PROJECT_SOURCE_DIR}/tools/measure/recorded_game.keys"
                 -P "${CMAKE_CURRENT_LIST_DIR}/check_link_replay.cmake"
         WORKING_DIRECTORY "${workdir}")
