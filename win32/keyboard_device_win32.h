#ifndef QK_WIN32_KEYBOARD_DEVICE_WIN32_H
#define QK_WIN32_KEYBOARD_DEVICE_WIN32_H

#include <windows.h>
#include <dinput.h>

#include <cstdint>

#include "platform/platform_types.h"

// A keyboard device: what OpenKeyboardDevice made (null what it did not), until
// CloseKeyboardDevice gives it back.
struct KeyboardDeviceObjects {
  IDirectInputA* directInput;
  IDirectInputDeviceA* device;
};

// The Windows system's keyboard entries: DirectInput's results, which the system turns into
// a KeyRead (win32_system.cpp).
int32_t OpenKeyboardDevice(KeyboardDeviceObjects& keyboardDevice, InstanceHandle instance, WindowHandle window);
int32_t ReadKeyboardDevice(KeyboardDeviceObjects& keyboardDevice, uint8_t snapshot[256]);
int32_t AcquireKeyboardDevice(KeyboardDeviceObjects& keyboardDevice);
void CloseKeyboardDevice(KeyboardDeviceObjects& keyboardDevice);

#endif
