#ifndef QK_GAME_GAME_SPAN_H
#define QK_GAME_GAME_SPAN_H

#include <cstddef>
#include <cstdint>

#include "game/game.h"

// Where a game starts and ends, told by the rules alone: everything that cuts, checks or keeps
// games asks here, so that no two readers disagree on which frames are a game.
enum class GameEdge : int {
  none = 0,
  started = 1,    // the title became play in this frame (F1, or the menu's start before it)
  finished = 2,   // the game over went back to the title: the game counts
  abandoned = 3,  // play went back to the title without a game over (Escape)
};

// What one frame did, from the state before it (before its start command) and after its step.
GameEdge EdgeOfFrame(GameState before, GameState after);

// What a frame left of the game that can change what happens next in it, as bytes: the
// identity of a game hashes these frame by frame. Left out are the record it started from,
// the window and where it is drawn, none of which the play reads. The well (its cells and
// those being cleared) is apart from the rest, because it changes in few frames.
struct GameStateBytes {
  static constexpr size_t PlayCapacity = 14 * 4 + 2 * 10;
  static constexpr size_t WellCapacity = WellRows * WellColumns + 4 + 3 * WellRows * WellColumns;
  uint8_t play[PlayCapacity];  // the state, the counters, the score, the random source, the pieces
  size_t playSize = 0;
  uint8_t well[WellCapacity];
  size_t wellSize = 0;
};
void EncodeGameState(const Game& game, GameStateBytes* bytes);

#endif
