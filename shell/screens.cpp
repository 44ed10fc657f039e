#include "shell/screens.h"

#include "game/world.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "session/session.h"
#include "shell/main_loop.h"
#include "shell/primitives.h"
#include "shell/window_output.h"

HRESULT DisplayFrame() {
  windowOutput.lastPresent = S_OK;
  programSession->DrawIfChanged(false);
  return windowOutput.lastPresent;
}

void RedrawNextFrame() {
  if (programSession != nullptr) programSession->picture.Invalidate();
}

void DrawGameFrame(const World& world) {
  FramePicture picture;
  ComposeFrame(world.game, world.counters, picture);
  DrawPicture(picture);
}
