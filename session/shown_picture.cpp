/*
 * Composes into one picture and compares it with the other, the last one shown.
 */
#include "session/shown_picture.h"

#include <utility>

#include "game/world.h"
#include "presentation/composition.h"

bool ShownPicture::ComposeFrame(World& world) {
  world.counters.Step(world.game);
  framePicture.Clear();
  ::ComposeFrame(world.game, world.counters, framePicture);
  return drawEveryFrame || !anyShown || framePicture != shownPicture;
}

void ShownPicture::MarkShown() {
  // frame() holds the older picture from here until the next ComposeFrame clears it.
  std::swap(shownPicture, framePicture);
  anyShown = !drawEveryFrame;
  hasDrawn = true;
}
