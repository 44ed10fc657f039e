/*
 * Runs one frame in a fixed order, with the keys brought up to date first so that Escape and the
 * game's step act on the same key states.
 */
#include "game/frame_input.h"
#include "game/game.h"
#include "platform/platform.h"
#include "input/keyboard.h"

Game* game = nullptr;
FrameInput* frameInput = nullptr;

bool MoveSprite() {
  if (frameInput == nullptr) {
    keyboard->UpdateInputState();
  } else if (!frameInput->UpdateKeyboard()) {
    return false;
  }
  HandleGlobalKeys(game);
  game->Step();
  if (frameInput != nullptr) frameInput->FrameStepped();
  return true;
}

void HandleGlobalKeys(Game* game) {
  if (keyboard->GetState(DIK_ESCAPE) != Pressed) return;
  if (game->state == Title || game->state == GameOver) {
    platform.requestClose(game->window);
  } else {
    // Reset ends in Falling, so Title has to be set after it.
    game->Reset();
    game->state = Title;
  }
}

void OnStartCommand() {
  if (frameInput != nullptr && !frameInput->StartCommandChosen()) return;
  ApplyStartCommand();
}

void ApplyStartCommand() {
  if (game->state == Title) game->Reset();
}
