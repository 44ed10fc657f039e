#ifndef QK_WIN32_KEYBOARD_DEVICE_WIN32_H
#define QK_WIN32_KEYBOARD_DEVICE_WIN32_H

#include <windows.h>
#include <dinput.h>

// The program's one keyboard device: what OpenKeyboardDevice made (null what it did not),
// until CloseKeyboardDevice gives it back.
struct KeyboardDeviceObjects {
  IDirectInputA* directInput;
  IDirectInputDeviceA* device;
};

extern KeyboardDeviceObjects keyboardDevice;

#endif
