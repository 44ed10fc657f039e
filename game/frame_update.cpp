#include "game/game.h"
#include "game/system_seam.h"
#include "input/keyboard.h"

Game* game = nullptr;

void MoveSprite() {
  keyboard->UpdateInputState();
  HandleGlobalKeys(game);
  game->Step();
}

void HandleGlobalKeys(Game* game) {
  if (keyboard->GetState(DIK_ESCAPE) != Pressed) return;
  if (game->state == Title || game->state == GameOver) {
    systemSeam.requestClose(game->window);
  } else {
    game->Reset();
    game->state = Title;
  }
}

void OnStartCommand() {
  if (game->state == Title) game->Reset();
}
