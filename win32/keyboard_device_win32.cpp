/*
 * Opens, reads and closes a DirectInput keyboard whose two objects live in the caller's struct.
 * Opening stops at the first failure and leaves what it made in the struct, for
 * CloseKeyboardDevice to release.
 */
#include "win32/keyboard_device_win32.h"

int32_t OpenKeyboardDevice(KeyboardDeviceObjects& keyboardDevice, InstanceHandle instance, WindowHandle window) {
  HRESULT result = DirectInputCreateA(instance, 0x0700, &keyboardDevice.directInput, nullptr);
  if (FAILED(result)) return result;
  result = keyboardDevice.directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice.device, nullptr);
  if (FAILED(result)) return result;
  // The format must be set before Acquire; it makes the state 256 bytes, one per key, as
  // ReadKeyboardDevice asks for.
  result = keyboardDevice.device->SetDataFormat(&c_dfDIKeyboard);
  if (FAILED(result)) return result;
  result = keyboardDevice.device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  if (FAILED(result)) return result;
  result = keyboardDevice.device->Acquire();
  if (FAILED(result)) return result;
  return 0;
}

int32_t ReadKeyboardDevice(KeyboardDeviceObjects& keyboardDevice, uint8_t snapshot[256]) {
  // A missing device gives an error code instead of a call through null.
  if (keyboardDevice.device == nullptr) return DIERR_NOTINITIALIZED;
  return keyboardDevice.device->GetDeviceState(256, snapshot);
}

int32_t AcquireKeyboardDevice(KeyboardDeviceObjects& keyboardDevice) {
  if (keyboardDevice.device == nullptr) return DIERR_NOTINITIALIZED;
  return keyboardDevice.device->Acquire();
}

void CloseKeyboardDevice(KeyboardDeviceObjects& keyboardDevice) {
  if (keyboardDevice.device != nullptr) {
    keyboardDevice.device->Unacquire();
    keyboardDevice.device->Release();
    // Cleared pointers make a second close do nothing.
    keyboardDevice.device = nullptr;
  }
  if (keyboardDevice.directInput != nullptr) {
    keyboardDevice.directInput->Release();
    keyboardDevice.directInput = nullptr;
  }
}
