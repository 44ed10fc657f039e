#include "game/game.h"
#include "session/session.h"
#include "shell/program.h"

void Program::CreateSession() {
  // CreateGame calls this again after start-up has already made the session, which is then kept.
  if (programSession != nullptr) return;
  programSession = new Session(windowOutput, *programSystem, mainWindow, appInstance, this);
  assetKeyboard = &programSession->world.keyboard;
}

void Program::CreateGame() {
  CreateSession();
  programSession->LoadRecord();
}

void Program::DestroyGame() {
  // Comes first because the asset set closes the keyboard, which lives inside the session.
  ReleaseAssets();
  EndSession();
}

void Program::EndSession() {
  assetKeyboard = nullptr;
  delete programSession;
  programSession = nullptr;
}
