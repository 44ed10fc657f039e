#ifndef QK_SESSION_SESSION_H
#define QK_SESSION_SESSION_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "game/world.h"
#include "presentation/frame_picture.h"
#include "recording/recording_format.h"
#include "recording/recording_player.h"
#include "recording/recording_reader.h"
#include "session/pacing.h"
#include "session/recorded_session.h"
#include "session/shown_picture.h"

// What a frame of a session did, as flags of RunFrame.
enum SessionFrameFlags : int {
  SessionFrameRan = 1,       // the frame ran
  SessionPictureDrawn = 2,   // its picture differed from the one shown and was drawn
};

// Where a session's pictures go: the platform's side of a frame, after the game's step.
class SessionOutput {
 public:
  // Before a frame's picture is composed (for a quiet frame, before a change it did not
  // predict is drawn): whether the display takes a frame now. One that does not is made
  // ready for a later frame, and this one is left undrawn, its picture's counters as they were.
  virtual bool DisplayReady() = 0;
  // Whether the picture last drawn is still on the screen as it was drawn.
  virtual bool PictureKept() = 0;
  // Draws the picture and shows it; true when it is on the screen.
  virtual bool DrawPicture(const FramePicture& picture) = 0;
  // No frame ran and the screen lost its picture: the last one drawn shown again; true
  // when it is on the screen.
  virtual bool ShowLastAgain() = 0;
  // Input the platform holds for the next frame's read (keys the page has seen go down).
  virtual bool InputPending() = 0;
  // No frame is to run any more (the session closes, the window is minimised).
  virtual bool Stopped() = 0;

 protected:
  ~SessionOutput() = default;
};

// A display that takes every picture and holds no input, for a session whose pictures are
// read from it (session.picture.shown()): a replay's rasterised shots, tests.
class TakesEveryPicture final : public SessionOutput {
 public:
  bool DisplayReady() override { return true; }
  bool PictureKept() override { return true; }
  bool DrawPicture(const FramePicture&) override { return true; }
  bool ShowLastAgain() override { return true; }
  bool InputPending() override { return false; }
  bool Stopped() override { return false; }
};

// One session: the world played, recorded, watched or replayed; its frames' input; the
// picture on the screen, which it composes and compares itself; and the pacer that runs
// its frames on the 16 ms grid. The Windows program, the page and the tools each hold one.
// It reaches the outside only through the system it is handed.
class Session final : public FrameRunner {
 public:
  // runner: what the pacer runs for each frame when the platform wraps the session's own
  // RunFrame (null: RunFrame itself).
  Session(SessionOutput& output, System& system, WindowHandle window, InstanceHandle instance,
          FrameRunner* runner = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // What plays the frames, chosen once before Begin; with none, the keyboard device is read.
  // Played, and written down onto out as it goes.
  void Record(std::ostream& out);
  // A checked recording shown instead of the player's frames (see WatchedRecording). Its
  // frames are not the player's keys: each is read at its time, none is tried ahead.
  void Watch(const std::string& text, uint32_t closeAfterEnd, WatchReport report);
  // A recording or key input played frame by frame; unanswered answers the dialogs the
  // input does not (null: such a dialog is an error). The reader has read the header.
  void Replay(RecordingReader& reader, const DialogAnswer* unanswered);
  // The game's best record loaded from the record file (a watch keeps it out of reach).
  void LoadRecord();
  // Once the game has loaded its record (when it is to): the recording's header written,
  // or the recording's best record put in its place.
  void Begin();

  // One frame: the game's step, then its picture drawn when it changed; when no frame ran
  // (a watched recording has run out), the last picture shown again. SessionFrameFlags.
  int RunFrame(bool quiet) override;
  // The two halves of RunFrame, for the tools that time or follow them. Step: false when no
  // frame ran. Draw: SessionPictureDrawn or 0.
  bool Step(bool quiet);
  int Draw(bool quiet);
  // The frame's picture composed and, when it differs from the one shown, drawn; askDisplay:
  // the display is asked whether it takes a frame only then. SessionPictureDrawn or 0.
  int DrawIfChanged(bool askDisplay);
  void ShowLastAgain();
  // The menu's start command, between two frames.
  void StartCommand();

  bool MayLookAhead() override;
  int LookAhead() override;
  uint32_t Now() override;
  bool Stopped() override;

  RecordedPlay* recordedPlay() const { return recorded.get(); }
  WatchedRecording* watchedRecording() const { return watched.get(); }
  RecordingPlayer* replayPlayer() const { return replayed.get(); }
  // What the frames reach the outside through: the system handed in, wrapped by a watch.
  System& system();

  World world;
  ShownPicture picture;
  // When the last frame was due; the platform may move it (after a pause of its own, such
  // as a minimised window).
  uint32_t lastFrame = 0;
  Pacer pacer;
  // False: every frame is read and run at its time (a watched recording, whose keys are not
  // the player's; the reference runs of the tests).
  bool lookAhead = true;
  // Frames run, for the trace's frame numbers.
  int framesRun = 0;
  // When set, every frame that runs adds its trace line here.
  std::string* trace = nullptr;
  // What the frames take their keys from: the recorder, watch or player chosen above (or a
  // test's own); null: the keyboard device alone.
  FrameInput* input = nullptr;

 private:
  SessionOutput& output;
  System& handedSystem;
  std::unique_ptr<RecordedPlay> recorded;
  std::unique_ptr<WatchedRecording> watched;
  std::unique_ptr<RecordingPlayer> replayed;
};

// The keyboard reads nothing down, every key is up and no gamepad is connected.
bool KeyboardIdle(const Keyboard& keyboard);

#endif
