#include "session/look_ahead.h"

#include "game/game.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "presentation/composition.h"
#include "session/game_snapshot.h"

namespace {

// Frames tried ahead reach nothing outside the session; one that tries is not predicted.
bool reachedOut = false;
uint32_t frozenClock = 0;

uint32_t FrozenClock() { return frozenClock; }
void NoSleep(uint32_t) { reachedOut = true; }
bool NoWait(uint32_t) {
  reachedOut = true;
  return false;
}
int NoMessageBox(WindowHandle, const char*, const char*, unsigned) {
  reachedOut = true;
  return 1;
}
void NoClose(WindowHandle) { reachedOut = true; }
std::FILE* NoFile(const char*) {
  reachedOut = true;
  return nullptr;
}
bool NoFlush(std::FILE*) {
  reachedOut = true;
  return false;
}
bool NoReplace(const char*, const char*) {
  reachedOut = true;
  return false;
}

void SealPlatform() {
  frozenClock = platform.milliseconds();
  platform.milliseconds = FrozenClock;
  platform.sleepMilliseconds = NoSleep;
  platform.waitForMessage = NoWait;
  platform.showMessageBox = NoMessageBox;
  platform.requestClose = NoClose;
  platform.openForReading = NoFile;
  platform.createNewFile = NoFile;
  platform.openForWriting = NoFile;
  platform.flushToDevice = NoFlush;
  platform.replaceFile = NoReplace;
}

// Steps the program's game by one frame that reads no key, as MoveSprite would, but
// with no frame input: nothing of it is recorded.
void StepIdleFrame(IdleRead read) {
  static const uint8_t noKeys[256] = {};
  if (read == IdleRead::Empty) keyboard->UpdateFromSnapshot(noKeys);
  HandleGlobalKeys(game);
  game->Step();
}

}  // namespace

int FramesUntilPictureChanges(const ShownPicture& picture, IdleRead read, int limit) {
  if (!picture.isShown() || limit <= 1) return 1;
  GameSnapshot before;
  before.Take();
  int frames = 1;
  {
    ScopedPlatform sealed;
    SealPlatform();
    reachedOut = false;
    FramePicture tried;
    for (; frames < limit; ++frames) {
      // The pause and the name dialog wait on the system: that frame runs for real.
      if (game->state == GameOver) break;
      StepIdleFrame(read);
      tried.Clear();
      ComposeFrame(*game, tried);
      if (reachedOut || tried != picture.shown()) break;
    }
  }
  before.Restore();
  return frames;
}
