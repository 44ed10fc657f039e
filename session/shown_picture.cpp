#include "session/shown_picture.h"

#include <utility>

#include "game/game.h"
#include "presentation/composition.h"

ShownPicture shownPicture;

bool ShownPicture::ComposeFrame() {
  framePicture.Clear();
  ::ComposeFrame(*game, pictureCounters, framePicture);
  return drawEveryFrame || !anyShown || framePicture != shownPicture;
}

void ShownPicture::MarkShown() {
  std::swap(shownPicture, framePicture);
  anyShown = !drawEveryFrame;
  hasDrawn = true;
}
