#ifndef QK_SESSION_GAME_SNAPSHOT_H
#define QK_SESSION_GAME_SNAPSHOT_H

#include <cstdint>
#include <vector>

#include "game/board.h"
#include "game/cell_list.h"
#include "game/high_score_record.h"
#include "game/piece.h"

// Everything a frame can change in the rules, the keyboard tracker and the composition's
// counters, taken by value, so that frames can be tried ahead and the session put back
// exactly as it stood.
class GameSnapshot {
 public:
  GameSnapshot();
  // Of the program's game and keyboard, which must exist.
  void Take();
  void Restore() const;

 private:
  struct GameNumbers {
    int state, dropPhase, dropTargetRow, dropOffsetY, clearPhase, chain;
    int fallInterval, levelTimer, maxChain, score, level;
  };

  GameNumbers numbers;
  Board board;
  Piece piece;
  bool hasNextPiece;
  Piece nextPiece;
  std::vector<CellNode> clearSet;  // in list order
  HighScoreRecord record;
  int fallCounter;
  int clearTick;
  uint32_t randomState;
  uint8_t snapshot[256];
  int keyStates[256];
  uint32_t holdCounts[256];
  int titleBlinkTick, levelFlashTick, lastDrawnLevel, shownScore;
};

#endif
