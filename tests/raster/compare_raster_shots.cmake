# Recorded games played through the replay tool twice, from an empty record: once drawn
# on the real back buffer by GDI and DirectDraw, once by the picture rasteriser; the shots
# of the chosen frames must be equal pixel for pixel.
#   cmake -DREPLAY=path [-DEMULATOR=runner] -DGAMES=dir -DMEASURED=keys -DRESOURCES=dir
#         -DCOMPARE=compare_shots.py -P compare_raster_shots.cmake
cmake_minimum_required(VERSION 3.16)

# game | dialog answer | frames
set(runs
  # the title without a record (prompt shown, then hidden), play, the level-up blink and after
  "level_up.keys||5,40,300,3881,3890,3901,4440"
  # hard drops, the four clear phases, game over, then the title with the record just saved
  "${MEASURED}|save:Kavo|1,15,20,439,445,451,457,1164,1170,1565,1600"
  # a chain's number over the clearing cells, game over, the record panel with a long name
  "chain_to_record.keys|save:ABCDEFGHIJKLMNOPQRSTUVWXYZ|8,110,116,122,128,134,239,260"
  # the title with the recording's record, whose name has bytes after its NUL
  "recorded_session.keys||2,12,113,125,131,137,143,242,260")

set(failures "")
set(index 0)
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 game)
  list(GET fields 1 answer)
  list(GET fields 2 frames)
  if(IS_ABSOLUTE "${game}")
    set(input "${game}")
  else()
    set(input "${GAMES}/${game}")
  endif()
  set(dialog "")
  if(answer)
    set(dialog --dialog "${answer}")
  endif()
  foreach(way gdi raster)
    set(extra "")
    if(way STREQUAL "raster")
      set(extra --raster "${RESOURCES}")
    endif()
    file(REMOVE "QuorlenixKavo.Dat")
    file(REMOVE_RECURSE "${way}-${index}")
    execute_process(COMMAND ${EMULATOR} "${REPLAY}" ${dialog} ${extra} --shots "${frames}" --out "${way}-${index}" "${input}"
                    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
      string(APPEND failures "${game} (${way}): the replay failed (${result}): ${errors}\n")
    endif()
  endforeach()
  string(REPLACE "," ";" frameList "${frames}")
  execute_process(COMMAND python3 "${COMPARE}" "gdi-${index}" "raster-${index}" ${frameList}
                  OUTPUT_VARIABLE report RESULT_VARIABLE result)
  message("${game}:\n${report}")
  if(NOT result EQUAL 0)
    string(APPEND failures "${game}: the rasteriser's shots differ from the back buffer's\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
