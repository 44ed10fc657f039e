#ifndef QK_SDL_SDL_GAMEPADS_H
#define QK_SDL_SDL_GAMEPADS_H

#include <SDL.h>

#include <vector>

#include "platform/platform_types.h"

// The gamepads SDL knows as game controllers, opened as they are connected and closed as
// they are removed while the game runs. The game reads the first of them.
class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // SDL_CONTROLLERDEVICEADDED's device index, SDL_CONTROLLERDEVICEREMOVED's instance id.
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID instance);
  bool Connected() const { return !pads.empty(); }
  // The first pad's buttons and left stick as the standard mapping numbers them; false and
  // zero with none. Without the focus a pad presses nothing, as the keyboard does not.
  bool Read(GamepadState* state, bool focused) const;
  // Every pad closed, before SDL itself is shut down (which frees them).
  void CloseAll();

 private:
  std::vector<SDL_GameController*> pads;
};

#endif
