#include "session/session_frames.h"

#include <cstring>

#include "game/game.h"
#include "input/keyboard.h"
#include "platform/platform.h"

namespace {

KeyRead ReadNoKey(uint8_t snapshot[256]) {
  std::memset(snapshot, 0, 256);
  return KeyRead::Read;
}

KeyRead ReadNothing(uint8_t[256]) { return KeyRead::Failed; }

bool NoGamepad(GamepadState*) { return false; }

// How the quiet frames see the keyboard: as the last read saw it.
IdleRead IdleReadNow() { return keyboard != nullptr && keyboard->lastReadFailed ? IdleRead::Failed : IdleRead::Empty; }

}  // namespace

bool KeyboardIdle() {
  // A gamepad wakes nothing when pressed: while one is connected every frame reads it.
  if (keyboard == nullptr || keyboard->GamepadConnected()) return false;
  for (int key = 0; key < 256; ++key) {
    if (keyboard->states[key] != Up) return false;
  }
  if (keyboard->lastReadFailed) return true;
  for (int key = 0; key < 256; ++key) {
    if (keyboard->snapshot[key] != 0) return false;
  }
  return true;
}

int SessionFrames::RunFrame(bool quiet) {
  // A game's end may show the name dialog over the picture.
  if (game->state == GameOver) shownPicture.Invalidate();
  bool ran;
  if (quiet) {
    ScopedPlatform idle;
    platform.readKeyboard = IdleReadNow() == IdleRead::Failed ? ReadNothing : ReadNoKey;
    platform.readGamepad = NoGamepad;
    ran = MoveSprite();
  } else {
    ran = MoveSprite();
  }
  if (!ran) return output.ShowNoFrame();
  ++framesRun;
  return output.ShowFrame(quiet);
}

bool SessionFrames::MayLookAhead() {
  return lookAhead && !shownPicture.drawEveryFrame && shownPicture.isShown() && !output.InputPending() &&
         KeyboardIdle();
}

int SessionFrames::LookAhead() {
  return FramesUntilPictureChanges(shownPicture, IdleReadNow(), LookAheadFrames, platform.milliseconds());
}

uint32_t SessionFrames::Now() { return platform.milliseconds(); }
