#ifndef QK_SESSION_SESSION_FRAMES_H
#define QK_SESSION_SESSION_FRAMES_H

#include "session/look_ahead.h"
#include "session/pacing.h"
#include "session/shown_picture.h"

// The platform's part of a frame, after the game's step.
class FrameOutput {
 public:
  // The frame ran: the picture drawn when shownPicture says it must be. Flags of the
  // platform's. A quiet frame was predicted to show the picture already shown.
  virtual int ShowFrame(bool quiet) = 0;
  // No frame ran (a watched recording has run out): the last picture stays.
  virtual int ShowNoFrame() = 0;
  // Input the platform holds for the next frame's read (keys the page has seen go down).
  virtual bool InputPending() = 0;
  virtual bool Stopped() = 0;

 protected:
  ~FrameOutput() = default;
};

// A session's frames for the pacer: the game's step (MoveSprite, so a recording or a watch
// gets its frames as always), then the platform's drawing.
class SessionFrames final : public FrameRunner {
 public:
  // picture: what the platform shows, which the look-ahead compares against.
  SessionFrames(FrameOutput& output, ShownPicture& picture) : output(output), picture(picture) {}

  int RunFrame(bool quiet) override;
  bool MayLookAhead() override;
  int LookAhead() override;
  uint32_t Now() override;
  bool Stopped() override { return output.Stopped(); }

  // False: every frame is read and run at its time (a watched recording, whose keys are not
  // the player's; the reference runs of the tests).
  bool lookAhead = true;
  // Frames run, for the trace's frame numbers.
  int framesRun = 0;

 private:
  FrameOutput& output;
  ShownPicture& picture;
};

// The keyboard reads nothing down, every key is up and no gamepad is connected.
bool KeyboardIdle();

#endif
