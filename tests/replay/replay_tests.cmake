# Recorded games played through the replay tool, checked at chosen frames.
foreach(recorded first_drop best_score no_save recorded_session)
  set(workdir "${CMAKE_CURRENT_BINARY_DIR}/replay_${recorded}.work")
  file(MAKE_DIRECTORY "${workdir}")
  add_test(NAME replay_${recorded}
           COMMAND "${CMAKE_COMMAND}" "-DREPLAY=$<TARGET_FILE:replay>" "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   "-DEXPECT=${CMAKE_CURRENT_LIST_DIR}/${recorded}.expect" -P "${CMAKE_CURRENT_LIST_DIR}/check_replay.cmake"
           WORKING_DIRECTORY "${workdir}")
endforeach()
