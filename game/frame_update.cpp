#include "game/frame_input.h"
#include "game/game.h"
#include "game/picture_counters.h"
#include "input/keyboard.h"

Game* game = nullptr;
FrameInput* frameInput = nullptr;
PictureCounters pictureCounters;

bool MoveSprite() {
  if (frameInput == nullptr) {
    keyboard->UpdateInputState();
  } else if (!frameInput->UpdateKeyboard()) {
    return false;
  }
  PlatformSystem system;
  StepGame(*game, *keyboard, pictureCounters, system);
  if (frameInput != nullptr) frameInput->FrameStepped();
  return true;
}

void StepGame(Game& game, const Keyboard& keys, PictureCounters& counters, GameSystem& system) {
  HandleGlobalKeys(game, keys, system);
  game.Step(keys, system);
  counters.Step(game);
}

void HandleGlobalKeys(Game& game, const Keyboard& keys, GameSystem& system) {
  if (keys.GetState(DIK_ESCAPE) != Pressed) return;
  if (game.state == Title || game.state == GameOver) {
    system.RequestClose(game.window);
  } else {
    game.Reset();
    game.state = Title;
  }
}

void OnStartCommand() {
  if (frameInput != nullptr && !frameInput->StartCommandChosen()) return;
  ApplyStartCommand();
}

void ApplyStartCommand() {
  if (game->state == Title) game->Reset();
}
