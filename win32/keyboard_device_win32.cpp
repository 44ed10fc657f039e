#include <windows.h>
#include <dinput.h>

#include "input/keyboard_device.h"

int32_t OpenKeyboardDevice(Keyboard& keyboard) {
  HRESULT result = DirectInputCreateA(keyboard.instance, 0x0700, &keyboard.directInput, nullptr);
  if (FAILED(result)) return result;
  result = keyboard.directInput->CreateDevice(GUID_SysKeyboard, &keyboard.device, nullptr);
  if (FAILED(result)) return result;
  result = keyboard.device->SetDataFormat(&c_dfDIKeyboard);
  if (FAILED(result)) return result;
  result = keyboard.device->SetCooperativeLevel(keyboard.window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
  if (FAILED(result)) return result;
  result = keyboard.device->Acquire();
  if (FAILED(result)) return result;
  return 0;
}

int32_t ReadKeyboardDevice(Keyboard& keyboard) {
  return keyboard.device->GetDeviceState(sizeof keyboard.snapshot, keyboard.snapshot);
}

int32_t AcquireKeyboardDevice(Keyboard& keyboard) { return keyboard.device->Acquire(); }

void CloseKeyboardDevice(Keyboard& keyboard) {
  if (keyboard.device != nullptr) {
    keyboard.device->Unacquire();
    keyboard.device->Release();
    keyboard.device = nullptr;
  }
  if (keyboard.directInput != nullptr) {
    keyboard.directInput->Release();
    keyboard.directInput = nullptr;
  }
}
