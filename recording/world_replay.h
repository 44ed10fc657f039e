#ifndef QK_RECORDING_WORLD_REPLAY_H
#define QK_RECORDING_WORLD_REPLAY_H

#include <istream>
#include <sstream>
#include <string>

#include "game/world.h"
#include "recording/recorded_frames.h"
#include "recording/recording_reader.h"
#include "recording/replay_system.h"

// A recording's text replayed on a world of its own, with no process-global state and no
// system call: the record file is neither read nor written, the name dialog is answered from
// the recording, the pause after a game passes on a clock of the replay's own, and the
// window's close is only noted. Any number may run at once, on any threads; each frame's
// world can be read (and composed) between steps.
class WorldReplay {
 public:
  // text: a recording, or a bare key input, which starts from an empty record.
  explicit WorldReplay(const std::string& text, const DialogAnswer* unanswered = nullptr);
  WorldReplay(const WorldReplay&) = delete;
  WorldReplay& operator=(const WorldReplay&) = delete;

  // One recorded frame: its start command and keys, then the step. False, with nothing
  // run, at the end of the input, on an error, or once the game has asked to close.
  bool Step();

  const World& world() const { return state; }
  // Frames run so far.
  int frame() const { return frames.frameNumber(); }
  // The name dialog's answer in the last frame, or null when it showed none.
  const DialogAnswer* dialogAnswer() const { return system.dialogAnswer(); }
  bool closeRequested() const { return system.closed; }
  // Why the replay stopped before the end of the input; empty when it did not.
  std::string error() const { return frames.error(); }

 private:
  std::istringstream stream;
  RecordingReader reader;
  RecordedFrames frames;
  World state;
  ReplaySystem system;
};

#endif
