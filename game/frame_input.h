#ifndef QK_GAME_FRAME_INPUT_H
#define QK_GAME_FRAME_INPUT_H

#include <cstdint>

#include "platform/system.h"

class Game;
struct World;

// Where the frame update gets its input when it is not simply the keyboard device: a
// session that writes every frame's input down, or one that plays a recording instead.
class FrameInput {
 public:
  // Brings the world's keyboard to this frame's keys, reading the device through system when
  // it reads one; false when no frame is to run.
  virtual bool UpdateKeyboard(World& world, System& system) = 0;
  // After the frame's step.
  virtual void FrameStepped(const Game& game) = 0;
  // The player chose the menu's start command; false to ignore it.
  virtual bool StartCommandChosen(const Game& game) = 0;
  // The name dialog of this frame's step, shown through system; a recording answers it
  // itself, a recorder writes the answer down.
  virtual intptr_t ShowNameDialog(System& system, InstanceHandle instance, WindowHandle owner,
                                  char name[NameLimit + 1]) {
    return system.ShowNameDialog(instance, owner, name);
  }

 protected:
  ~FrameInput() = default;
};

#endif
