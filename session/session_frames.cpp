#include "session/session_frames.h"

#include <cstring>

#include "game/game.h"
#include "input/keyboard.h"
#include "platform/platform.h"

namespace {

int32_t ReadNoKey(Keyboard& keyboard) {
  std::memset(keyboard.snapshot, 0, sizeof keyboard.snapshot);
  return 0;
}

// Any failure but the two that make the keyboard acquire the device again.
int32_t ReadNothing(Keyboard&) { return static_cast<int32_t>(0x80004005u); }

}  // namespace

bool KeyboardIdle() {
  if (keyboard == nullptr) return false;
  for (int key = 0; key < 256; ++key) {
    if (keyboard->states[key] != Up) return false;
  }
  if (keyboard->lastReadFailed) return true;
  for (int key = 0; key < 256; ++key) {
    if (keyboard->snapshot[key] != 0) return false;
  }
  return true;
}

IdleRead IdleReadNow() { return keyboard != nullptr && keyboard->lastReadFailed ? IdleRead::Failed : IdleRead::Empty; }

int SessionFrames::RunFrame(bool quiet) {
  // A game's end may show the name dialog over the picture.
  if (game->state == GameOver) shownPicture.Invalidate();
  bool ran;
  if (quiet) {
    ScopedPlatform idle;
    platform.readKeyboard = IdleReadNow() == IdleRead::Failed ? ReadNothing : ReadNoKey;
    ran = MoveSprite();
    ++quietFramesRun;
  } else {
    ran = MoveSprite();
  }
  if (!ran) return output.ShowNoFrame();
  ++framesRun;
  return output.ShowFrame();
}

bool SessionFrames::MayLookAhead() {
  return lookAhead && !shownPicture.drawEveryFrame && shownPicture.isShown() && !output.InputPending() &&
         KeyboardIdle();
}

int SessionFrames::LookAhead() { return FramesUntilPictureChanges(shownPicture, IdleReadNow(), LookAheadFrames); }

uint32_t SessionFrames::Now() { return platform.milliseconds(); }
