#ifndef QK_SHELL_WINDOW_OUTPUT_H
#define QK_SHELL_WINDOW_OUTPUT_H

#include <windows.h>

#include "session/pacing.h"
#include "session/session.h"

class DisplayDevice;
class Program;
struct IDirectDrawSurface7;

// The window's part of a session's frames: the display tested and made anew after a change
// of display mode, the picture drawn on the back buffer and presented, lost surfaces
// refilled. For the program and the tools that draw in a window alike.
class WindowOutput final : public SessionOutput {
 public:
  explicit WindowOutput(Program& program) : program(program) {}
  // As for a new session: nothing shown, no failure.
  void Reset();

  bool DisplayReady() override;
  bool PictureKept() override;
  bool DrawPicture(const FramePicture& picture) override;
  bool ShowLastAgain() override;
  // The window's keys reach the game through the device alone.
  bool InputPending() override { return false; }
  bool Stopped() override;

  // The last frame's failure, which ends the program; S_OK when it had none.
  HRESULT result = S_OK;
  // The failure of the last present of a picture (other than a lost surface, which is
  // refilled), which the frame names in a box of its own.
  HRESULT presentFailure = S_OK;

 private:
  HRESULT Present();

  Program& program;
  // What the picture was shown with: another display or back buffer has not shown it.
  DisplayDevice* shownDisplay = nullptr;
  IDirectDrawSurface7* shownBackBuffer = nullptr;
};

#endif
