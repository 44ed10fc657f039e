#include "session/look_ahead.h"

#include "game/game.h"
#include "input/keyboard.h"
#include "presentation/composition.h"
#include "recording/replay_system.h"

int FramesUntilPictureChanges(const World& world, const ShownPicture& picture, IdleRead read, int limit,
                              uint32_t now) {
  if (!picture.isShown() || limit <= 1) return 1;
  static const uint8_t noKeys[256] = {};
  World tried(world);
  // A frame tried ahead reaches nothing outside the copy; one that tries is not predicted.
  ReplaySystem system(now);
  FramePicture composed;
  int frames = 1;
  for (; frames < limit; ++frames) {
    // The pause and the name dialog wait on the system: that frame runs for real.
    if (tried.game.state == GameOver) break;
    if (read == IdleRead::Empty) tried.keyboard.UpdateFromSnapshot(noKeys);
    tried.Step(system);
    composed.Clear();
    ComposeFrame(tried.game, tried.counters, composed);
    if (system.reached || composed != picture.shown()) break;
  }
  return frames;
}
