#include "game/game.h"
#include "session/session.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "shell/program_system.h"
#include "shell/window_output.h"

void CreateSession() {
  if (programSession != nullptr) return;
  programSession = new Session(windowOutput, *programSystem, mainWindow, appInstance, &windowRunner);
  assetKeyboard = &programSession->world.keyboard;
}

void CreateGame() {
  CreateSession();
  programSession->LoadRecord();
}

void DestroyGame() {
  ReleaseAssets();
  EndSession();
}

void EndSession() {
  assetKeyboard = nullptr;
  delete programSession;
  programSession = nullptr;
}
