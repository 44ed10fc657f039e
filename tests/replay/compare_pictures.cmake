# Plays recorded games through the replay tool twice, drawing every frame and leaving out
# the frames whose picture is already in the window, and checks that the window shows the
# same picture after every frame both ways.
#   cmake -DREPLAY=path [-DEMULATOR=runner] -DGAMES=dir -DMEASURED=keys -P compare_pictures.cmake
# The games run one after another from an empty record, so later ones start on the title
# with the record that earlier ones left.
cmake_minimum_required(VERSION 3.16)

set(games
  "level_up.keys"        # the title without a record, a game left to fall, the level-up blink
  "${MEASURED}"          # hard drops, clears with a chain, game over, the name dialog, the record
  "chain_to_record.keys" # the title with a record panel, a chain, the rolling score
  "first_drop.keys")     # a drop with its rebound
set(answers "" "save:Kavo" "save:ABCDEFGHIJKLMNOPQRSTUVWXYZ" "")

set(failures "")
foreach(way skip every)
  file(REMOVE "QuorlenixKavo.Dat")
  set(extra "")
  if(way STREQUAL "every")
    set(extra "--draw-every-frame")
  endif()
  set(index 0)
  foreach(game IN LISTS games)
    list(GET answers ${index} answer)
    set(dialog "")
    if(answer)
      set(dialog --dialog "${answer}")
    endif()
    if(IS_ABSOLUTE "${game}")
      set(input "${game}")
    else()
      set(input "${GAMES}/${game}")
    endif()
    execute_process(COMMAND ${EMULATOR} "${REPLAY}" ${dialog} ${extra} --window-log "${way}-${index}.log" "${input}"
                    OUTPUT_FILE "${way}-${index}.trace" ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
      message(FATAL_ERROR "${game} (${way}): the replay failed (${result}): ${errors}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()

set(index 0)
foreach(game IN LISTS games)
  file(STRINGS "skip-${index}.log" skipped)
  file(STRINGS "every-${index}.log" drawn)
  list(LENGTH drawn frames)
  set(distinct ${drawn})
  list(TRANSFORM distinct REPLACE "^[0-9]+ " "")
  list(REMOVE_DUPLICATES distinct)
  list(LENGTH distinct pictures)
  if(frames EQUAL 0 OR pictures LESS 2 OR drawn MATCHES "unreadable")
    string(APPEND failures "${game}: ${frames} frames and ${pictures} different pictures read back from the window\n")
  elseif(NOT skipped STREQUAL drawn)
    foreach(line IN LISTS drawn)
      list(POP_FRONT skipped other)
      if(NOT line STREQUAL other)
        string(REGEX MATCH "^[0-9]+" frame "${line}")
        string(APPEND failures "${game}: the window differs at frame ${frame} when unchanged frames are left out\n")
        break()
      endif()
    endforeach()
  endif()
  math(EXPR index "${index} + 1")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
