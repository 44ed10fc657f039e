// Where a game starts and ends, as the rules tell it: the page's script asks here instead of
// reading the game's states on its own.
#include <emscripten.h>

#include "game/game_span.h"

extern "C" {

// 1 when a game went from the state before to the state after and ended there with its game
// over: a game that counts.
EMSCRIPTEN_KEEPALIVE int qk_game_finished(int before, int after) {
  return EdgeOfFrame(static_cast<GameState>(before), static_cast<GameState>(after)) == GameEdge::finished ? 1 : 0;
}

}  // extern "C"
