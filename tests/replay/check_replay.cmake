# Runs the replay tool on recorded games and compares chosen fields of chosen trace lines.
#   cmake -DREPLAY=path [-DEMULATOR=runner] -DEXPECT=file.expect -P check_replay.cmake
# The expect file holds, one per line:
#   run ARGS... INPUT     play INPUT (beside the expect file) with the tool's options ARGS
#   lines N               the last run printed N trace lines
#   frame N name=value... fields of trace line N, by their names in the trace
#   file HEX              the record file's bytes after the last run
# The record file is removed before the first run, so each expect file starts afresh.
cmake_minimum_required(VERSION 3.16)

set(fieldNames frame state level score maxChain chain clearPhase dropPhase dropTargetRow dropOffsetY
    fallInterval levelTimer fallCounter clearTick board piece next clearSet record)
set(recordFile "QuorlenixKavo.Dat")
get_filename_component(gameDir "${EXPECT}" DIRECTORY)
file(REMOVE "${recordFile}")

set(failures "")
set(traceLines "")
file(STRINGS "${EXPECT}" expectLines)
foreach(expectLine IN LISTS expectLines)
  if(expectLine MATCHES "^#" OR expectLine STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" words "${expectLine}")
  list(POP_FRONT words keyword)

  if(keyword STREQUAL "run")
    list(POP_BACK words inputName)
    execute_process(COMMAND ${EMULATOR} "${REPLAY}" ${words} "${gameDir}/${inputName}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${expectLine}: the tool failed (${result}): ${errors}")
    endif()
    string(REPLACE "\r" "" output "${output}")
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" ";" traceLines "${output}")
    set(currentRun "${expectLine}")

  elseif(keyword STREQUAL "lines")
    list(LENGTH traceLines count)
    if(NOT count EQUAL words)
      string(APPEND failures "${currentRun}: ${count} trace lines, expected ${words}\n")
    endif()

  elseif(keyword STREQUAL "frame")
    list(POP_FRONT words frame)
    math(EXPR index "${frame} - 1")
    list(LENGTH traceLines count)
    if(index GREATER_EQUAL count)
      string(APPEND failures "${currentRun}: no trace line for frame ${frame}\n")
      continue()
    endif()
    list(GET traceLines ${index} traceLine)
    string(REPLACE " " ";" fields "${traceLine}")
    foreach(check IN LISTS words)
      string(REGEX MATCH "^([A-Za-z]+)=(.*)$" matched "${check}")
      list(FIND fieldNames "${CMAKE_MATCH_1}" fieldIndex)
      if(NOT matched OR fieldIndex LESS 0)
        message(FATAL_ERROR "bad check \"${check}\" in: ${expectLine}")
      endif()
      set(expected "${CMAKE_MATCH_2}")
      list(GET fields ${fieldIndex} actual)
      if(NOT actual STREQUAL expected)
        string(APPEND failures "${currentRun}: frame ${frame} ${CMAKE_MATCH_1} is ${actual}, expected ${expected}\n")
      endif()
    endforeach()

  elseif(keyword STREQUAL "file")
    if(EXISTS "${recordFile}")
      file(READ "${recordFile}" bytes HEX)
    else()
      set(bytes "none")
    endif()
    if(NOT bytes STREQUAL words)
      string(APPEND failures "${currentRun}: record file ${bytes}, expected ${words}\n")
    endif()

  else()
    message(FATAL_ERROR "unknown line in ${EXPECT}: ${expectLine}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
