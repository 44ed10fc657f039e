#ifndef QK_GAME_SESSION_RECORDER_H
#define QK_GAME_SESSION_RECORDER_H

#include <cstdint>

#include "game/frame_input.h"
#include "game/game.h"
#include "platform/platform.h"
#include "recording/recording_writer.h"

// Writes down what the frames of a session need to be played again: the best record at the
// start, the keys of every frame that runs as the keyboard's read gave them (a gamepad's
// among them, as the keys they stand for), the menu's start commands and the name
// dialog's answers. Play goes on exactly as without it.
class SessionRecorder : public FrameInput {
 public:
  explicit SessionRecorder(RecordingWriter& writer);
  virtual ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The header, with game->bestRecord as the game loaded it.
  void Begin();

  bool UpdateKeyboard() override;
  // Every game that ends, over or abandoned, is flushed to the file.
  void FrameStepped() override;
  bool StartCommandChosen() override;

 protected:
  // The frame's device read into the keyboard's snapshot; false when no good read came.
  virtual bool ReadKeyboard();

 private:
  static intptr_t RecordDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]);

  ScopedPlatform platformScope;  // the name dialog is recorded on its way
  RecordingWriter& writer;
  intptr_t (*shownDialog)(InstanceHandle, WindowHandle, char*);
  GameState stateBefore;
};

#endif
