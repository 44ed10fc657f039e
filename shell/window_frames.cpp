#include "shell/window_frames.h"

#include <ddraw.h>

#include "display/display_device.h"
#include "game/game.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/frame_step.h"
#include "shell/main_loop.h"
#include "shell/screens.h"

int WindowFrames::ShowFrame(bool quiet) {
  // A quiet frame leaves the picture as it is: the display is tested at the next frame
  // that draws, and any change to it comes as a message, which ends the quiet frames.
  if (quiet && !ComposeWindowFrame()) {
    result = S_OK;
    return 0;
  }
  if (FAILED(result = ::ShowFrame(quiet))) failed = true;
  return 0;
}

int WindowFrames::ShowNoFrame() {
  // A watched recording has ended: its last frame stays, shown again after a paint.
  if (ShowLastFrameAgain() == DDERR_SURFACELOST) ReloadSprites();
  result = S_OK;
  return 0;
}

bool WindowFrames::Stopped() { return failed || !isActive || game == nullptr || display == nullptr; }

namespace {

// The pacer's frames in the window: each one is the program's frame, ProcessNextFrame.
class WindowRunner final : public FrameRunner {
 public:
  int RunFrame(bool quiet) override {
    ProcessNextFrame(quiet);
    return 0;
  }
  bool MayLookAhead() override { return sessionFrames.MayLookAhead(); }
  int LookAhead() override { return sessionFrames.LookAhead(); }
  uint32_t Now() override { return sessionFrames.Now(); }
  bool Stopped() override { return sessionFrames.Stopped(); }
};

WindowRunner windowRunner;

}  // namespace

WindowFrames windowFrames;
SessionFrames sessionFrames(windowFrames, shownPicture);
Pacer pacer(windowRunner, lastFrameTime);

namespace {

uint32_t MillisecondsSinceLastFrame() { return platform.milliseconds() - lastFrameTime; }

// Sleeps instead of spinning: the clock is only whole milliseconds, so a wait of the
// remaining count never ends a frame early, and an early wake-up waits again.
void WaitUntilFrameDue() {
  for (uint32_t elapsed = MillisecondsSinceLastFrame(); elapsed < StepMilliseconds;
       elapsed = MillisecondsSinceLastFrame()) {
    platform.sleepMilliseconds(StepMilliseconds - elapsed);
  }
}

}  // namespace

void CatchUpQuietFrames() { pacer.CatchUpQuiet(platform.milliseconds()); }

HRESULT ProcessNextFrame(bool quiet) {
  sessionFrames.RunFrame(quiet);
  return windowFrames.result;
}

void AnswerInput() { pacer.AnswerInput(platform.milliseconds()); }

HRESULT ProcessNextFrame() {
  if (platform.milliseconds() == lastFrameTime) return S_OK;
  WaitUntilFrameDue();
  lastFrameTime = platform.milliseconds();
  return ProcessNextFrame(false);
}
