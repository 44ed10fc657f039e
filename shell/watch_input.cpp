/*
 * Gives the game a recording's frames as its input. An update looks for Escape first, then asks
 * the player; once the player has no more, updates return false and wait out the hold before
 * asking the window to close.
 */
#include "shell/watch_input.h"

#include <string>

#include "platform/platform.h"
#include "input/keyboard.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

namespace {

constexpr uint32_t lastFrameHold = 2000;

}  // namespace

WatchInput::WatchInput(RecordingPlayer& player)
    : player(player), ended(false), endTime(0), closeRequested(false), hasFailed(false) {}

bool WatchInput::UpdateKeyboard() {
  // The recording's keys replace the snapshot read here before any state moves.
  if (keyboard->ReadDevice() && keyboard->IsKeyDown(DIK_ESCAPE)) {
    RequestClose();
    return false;
  }
  if (!ended) {
    if (player.UpdateKeyboard()) return true;
    ended = true;
    endTime = platform.milliseconds();
    // An end caused by an error is reported here and closes without the hold.
    CheckPlayer();
  }
  if (platform.milliseconds() - endTime >= lastFrameHold) RequestClose();
  return false;
}

void WatchInput::FrameStepped() {
  player.FrameStepped();
  CheckPlayer();
}

void WatchInput::RequestClose() {
  // Updates go on after the hold has passed, so this keeps the close request to one.
  if (closeRequested) return;
  closeRequested = true;
  platform.requestClose(mainWindow);
}

void WatchInput::CheckPlayer() {
  const std::string error = player.error();
  if (hasFailed || error.empty()) return;
  hasFailed = true;
  ShowError(mainWindow, ("The recording cannot be watched to its end:\n" + error).c_str());
  RequestClose();
}
