#ifndef QK_GAME_SESSION_RECORDER_H
#define QK_GAME_SESSION_RECORDER_H

#include <cstdint>
#include <string>

#include "game/frame_input.h"
#include "game/game.h"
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

  // The header, with the best record as the game loaded it.
  void Begin(const Game& game);
  // The name of the one playing, as the holder of the session knows it, written before the
  // next frame when it differs from the last written; false for a name the rule refuses.
  bool NamePlayer(const std::string& name);

  bool UpdateKeyboard(World& world, System& system) override;
  // Every game that ends, over or abandoned, is flushed to the file.
  void FrameStepped(const Game& game) override;
  bool StartCommandChosen(const Game& game) override;
  // The dialog shown as always, its answer written down.
  intptr_t ShowNameDialog(System& system, InstanceHandle instance, WindowHandle owner,
                          char name[NameLimit + 1]) override;

 protected:
  // The frame's device read, through system, into the keyboard's snapshot; false when no
  // good read came.
  virtual bool ReadKeyboard(Keyboard& keys, System& system);

 private:
  RecordingWriter& writer;
  GameState stateBefore;
  std::string playerNamed;
};

#endif
