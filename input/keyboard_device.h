#ifndef QK_INPUT_KEYBOARD_DEVICE_H
#define QK_INPUT_KEYBOARD_DEVICE_H

#include <cstdint>

#include "input/keyboard.h"

#ifndef DIERR_INPUTLOST
constexpr int32_t DIERR_NOTACQUIRED = static_cast<int32_t>(0x8007000Cu);
constexpr int32_t DIERR_INPUTLOST = static_cast<int32_t>(0x8007001Eu);
#endif

// The only calls that reach the keyboard device. The Windows build talks to
// DirectInput; the host build has no device, so Open fails and the keyboard is
// fed through UpdateFromSnapshot instead.
int32_t OpenKeyboardDevice(Keyboard& keyboard);
int32_t ReadKeyboardDevice(Keyboard& keyboard);
int32_t AcquireKeyboardDevice(Keyboard& keyboard);
void CloseKeyboardDevice(Keyboard& keyboard);

#endif
