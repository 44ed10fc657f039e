#include "session/shown_picture.h"

#include <utility>

#include "game/game.h"
#include "presentation/composition.h"

bool ShownPicture::ComposeFrame() {
  pictureCounters.Step(*game);
  framePicture.Clear();
  ::ComposeFrame(*game, pictureCounters, framePicture);
  return drawEveryFrame || !anyShown || framePicture != shownPicture;
}

void ShownPicture::MarkShown() {
  std::swap(shownPicture, framePicture);
  anyShown = !drawEveryFrame;
  hasDrawn = true;
}
