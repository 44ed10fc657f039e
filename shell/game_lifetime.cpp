#include "game/game.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "game/layout.h"

void CreateGame() {
  game = new Game(mainWindow, appInstance, WellOriginX, WellOriginY);
  game->LoadRecord();
}

void DestroyGame() {
  ReleaseAssets();
  if (game == nullptr) return;
  delete game;
  game = nullptr;
}
