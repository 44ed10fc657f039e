#ifndef QK_SESSION_PACING_H
#define QK_SESSION_PACING_H

#include <cstdint>

// One frame of the game every this many milliseconds, on every platform.
constexpr uint32_t StepMilliseconds = 16;
// After a stall at most this many frames run at once; the rest are dropped.
constexpr int CatchUpFrames = 2;
// How far the frames are tried ahead for a change of the picture: four seconds.
constexpr int LookAheadFrames = 250;

// What a platform's session does for the pacer.
class FrameRunner {
 public:
  // One frame. A quiet frame reads no key: the look-ahead found that it reads none and
  // shows the picture already shown. What the platform makes of the frame, as flags.
  virtual int RunFrame(bool quiet) = 0;
  // Whether the frames after this one may be tried ahead: nothing is held down, no
  // gamepad is connected, the session is played and drawn only when it changes.
  virtual bool MayLookAhead() = 0;
  // How many frames from now until the first whose picture changes (1: the next).
  virtual int LookAhead() = 0;
  // The platform's clock, for a frame that waited (the pause after a game, the name dialog).
  virtual uint32_t Now() = 0;
  // No frame is to run any more (the session closes).
  virtual bool Stopped() = 0;

 protected:
  ~FrameRunner() = default;
};

// Runs a session's frames on a 16 ms grid. Frames that the look-ahead has found quiet
// are not waited for one by one: the platform sleeps until the first frame that changes
// the picture, or until input comes, and the quiet frames then run together, each with
// the input it would have seen, before anything else happens.
class Pacer {
 public:
  // lastFrame: when the last frame was due; the platform may move it (after a pause of
  // its own, such as a minimised window).
  Pacer(FrameRunner& runner, uint32_t& lastFrame)
      : runner(runner), lastFrame(lastFrame), quietFrames(0), lastReadFrame(lastFrame - StepMilliseconds) {}

  // Runs every frame due at now; the platform's flags of those frames together.
  int Advance(uint32_t now);
  // When Advance is next due. Asks the runner again whether input has come.
  uint32_t NextWake();
  // Input has come or the picture must be drawn again: the next frame is read as usual.
  void Replan() { quietFrames = 0; }
  // Input has come: the quiet frames due before it run, and the frames after it are read.
  int CatchUpQuiet(uint32_t now);
  // After CatchUpQuiet (or Advance), for a key, a touch or the menu's Start: when nothing has
  // been read or drawn for a step, the next frame is due now and the grid is laid from it.
  // Nothing was shown since, so only that frame's time moves; input sooner than a step
  // after a frame that read waits for the grid, and while keys are held every frame reads.
  void AnswerInput(uint32_t now);
  // The next frame is due now (a hidden page shown again, a window restored).
  void Restart(uint32_t now);


 private:
  void Plan();

  FrameRunner& runner;
  uint32_t& lastFrame;
  int quietFrames;
  // When the last frame that read the input (and so may have drawn) ended.
  uint32_t lastReadFrame;
};

#endif
