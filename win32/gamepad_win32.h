#ifndef QK_WIN32_GAMEPAD_WIN32_H
#define QK_WIN32_GAMEPAD_WIN32_H

#include <windows.h>
#include <xinput.h>

#include "platform/platform_types.h"

using XInputGetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// The gamepad of the Windows system: the system's XInput, xinput1_4.dll or else
// xinput9_1_0.dll, loaded at the first read; without either there is no gamepad.
class XInputGamepad {
 public:
  // The first connected pad's state; false, and state zeroed, when none is connected.
  bool Read(GamepadState* state);

 private:
  bool ReadSlot(DWORD slot, GamepadState* state);

  bool loaded = false;
  XInputGetStateFunction getState = nullptr;
  bool connected = false;  // at the last read, in slot
  DWORD slot = 0;
  bool searched = false;
  DWORD searchTime = 0;
};

// An XInput pad's state in the standard mapping, whose stick's y grows downwards where
// XInput's grows upwards.
GamepadState GamepadFromXInput(const XINPUT_GAMEPAD& pad);

#endif
