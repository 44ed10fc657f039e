#ifndef QK_GAME_FRAME_INPUT_H
#define QK_GAME_FRAME_INPUT_H

#include <cstdint>

#include "game/game_system.h"

// Where the frame update gets its input when it is not simply the keyboard device: a
// session that writes every frame's input down, or one that plays a recording instead.
class FrameInput {
 public:
  // Brings the keyboard to this frame's keys; false when no frame is to run.
  virtual bool UpdateKeyboard() = 0;
  // After the frame's step.
  virtual void FrameStepped() = 0;
  // The player chose the menu's start command; false to ignore it.
  virtual bool StartCommandChosen() = 0;
  // The name dialog of this frame's step, shown through system; a recording answers it
  // itself, a recorder writes the answer down.
  virtual intptr_t ShowNameDialog(GameSystem& system, InstanceHandle instance, WindowHandle owner,
                                  char name[NameLimit + 1]) {
    return system.ShowNameDialog(instance, owner, name);
  }

 protected:
  ~FrameInput() = default;
};

// Null: the keyboard device alone.
extern FrameInput* frameInput;

#endif
