#ifndef QK_WIN32_KEYBOARD_DEVICE_WIN32_H
#define QK_WIN32_KEYBOARD_DEVICE_WIN32_H

#include <windows.h>
#include <dinput.h>

#include <cstdint>

#include "platform/platform_types.h"

// The program's one keyboard device: what OpenKeyboardDevice made (null what it did not),
// until CloseKeyboardDevice gives it back.
struct KeyboardDeviceObjects {
  IDirectInputA* directInput;
  IDirectInputDeviceA* device;
};

extern KeyboardDeviceObjects keyboardDevice;

// The seam's keyboard entries on Windows: DirectInput's results, which the seam's entries
// turn into a KeyRead (platform_win32.cpp).
int32_t OpenKeyboardDevice(InstanceHandle instance, WindowHandle window);
int32_t ReadKeyboardDevice(uint8_t snapshot[256]);
int32_t AcquireKeyboardDevice();
void CloseKeyboardDevice();

#endif
