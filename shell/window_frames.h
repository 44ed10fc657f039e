#ifndef QK_SHELL_WINDOW_FRAMES_H
#define QK_SHELL_WINDOW_FRAMES_H

#include <windows.h>

#include "session/pacing.h"
#include "session/session_frames.h"

// The window's part of a frame: the display, the drawing when the picture changed, recovery.
class WindowFrames final : public FrameOutput {
 public:
  int ShowFrame(bool quiet) override;
  int ShowNoFrame() override;
  // The window's keys reach the game through the device alone.
  bool InputPending() override { return false; }
  bool Stopped() override;

  HRESULT result = S_OK;
  bool failed = false;
};

// The program's frames: the window's output, the session's frames and their pacer.
extern WindowFrames windowFrames;
extern SessionFrames sessionFrames;
extern Pacer pacer;

#endif
