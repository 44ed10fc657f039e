#ifndef QK_WIN32_GAMEPAD_WIN32_H
#define QK_WIN32_GAMEPAD_WIN32_H

#include <windows.h>
#include <xinput.h>

#include "platform/platform_types.h"

// The real platform.readGamepad: the system's XInput, xinput1_4.dll or else
// xinput9_1_0.dll, loaded at the first read; without either there is no gamepad.
bool ReadXInputGamepad(GamepadState* state);

// An XInput pad's state in the standard mapping, whose stick's y grows downwards where
// XInput's grows upwards.
GamepadState GamepadFromXInput(const XINPUT_GAMEPAD& pad);

#endif
