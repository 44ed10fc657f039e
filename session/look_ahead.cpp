#include "session/look_ahead.h"

#include "game/game.h"
#include "input/keyboard.h"
#include "presentation/composition.h"

namespace {

// A frame tried ahead reaches nothing outside the copy; one that tries is not predicted.
class UnreachedSystem final : public GameSystem {
 public:
  explicit UnreachedSystem(uint32_t now) : now(now) {}
  uint32_t Milliseconds() override { return now; }
  void Sleep(uint32_t) override { reached = true; }
  intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char[NameLimit + 1]) override {
    reached = true;
    return -1;
  }
  void SaveRecord(const HighScoreRecord&) override { reached = true; }
  void RequestClose(WindowHandle) override { reached = true; }

  bool reached = false;

 private:
  uint32_t now;
};

}  // namespace

int FramesUntilPictureChanges(const World& world, const ShownPicture& picture, IdleRead read, int limit,
                              uint32_t now) {
  if (!picture.isShown() || limit <= 1) return 1;
  static const uint8_t noKeys[256] = {};
  World tried(world);
  UnreachedSystem system(now);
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
