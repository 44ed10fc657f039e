#include "web/page_watch.h"

#include "game/game.h"
#include "platform/platform.h"
#include "input/keyboard.h"

bool PageWatch::UpdateKeyboard() {
  if (ended) return false;
  // The recording's keys replace the snapshot read here before any state moves.
  if (keyboard->ReadDevice() && keyboard->IsKeyDown(DIK_ESCAPE)) {
    platform.requestClose(game->window);
    ended = true;
    return false;
  }
  if (player.UpdateKeyboard()) return true;
  ended = true;
  return false;
}
