#ifndef QK_PLATFORM_KEYBOARD_DEVICE_H
#define QK_PLATFORM_KEYBOARD_DEVICE_H

#include <cstdint>

#include "platform/platform_types.h"

#ifndef DIERR_INPUTLOST
constexpr int32_t DIERR_NOTACQUIRED = static_cast<int32_t>(0x8007000Cu);
constexpr int32_t DIERR_INPUTLOST = static_cast<int32_t>(0x8007001Eu);
#endif

// The system's keyboard device. The platform's side makes it, holds it and reads it (its
// ReadKeyboardDevice is the real platform.readKeyboard); there is one at a time. Open
// stops at the first failure and keeps what it made until Close; reads and acquires
// without a device fail. The host has no device: its Open fails.
int32_t OpenKeyboardDevice(InstanceHandle instance, WindowHandle window);
int32_t ReadKeyboardDevice(uint8_t snapshot[256]);
int32_t AcquireKeyboardDevice();
void CloseKeyboardDevice();

#endif
