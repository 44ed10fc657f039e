/*
 * Gives tests concrete ANSI DirectInput objects whose DirectInput methods fail by default. Each
 * QK_UNIMPLEMENTED line expands to an override that passes its own method name to the base's
 * virtual NotImplemented, so a derived class can replace one call or catch the remaining ones
 * together.
 */
#ifndef QK_TESTS_SUPPORT_UNIMPLEMENTED_DIRECT_INPUT_H
#define QK_TESTS_SUPPORT_UNIMPLEMENTED_DIRECT_INPUT_H

#include <windows.h>
#include <dinput.h>

#include "tests/support/unimplemented_unknown.h"

// DirectInput objects whose every call answers E_NOTIMPL: a stand-in derives from
// one and overrides only the calls it plays a part in.

class UnimplementedDirectInput : public UnimplementedUnknown<IDirectInputA> {
 public:
  // Only types are listed because the generated body ignores its arguments; an output pointer's
  // target stays as the caller left it.
  QK_UNIMPLEMENTED(CreateDevice, REFGUID, LPDIRECTINPUTDEVICEA*, LPUNKNOWN)
  QK_UNIMPLEMENTED(EnumDevices, DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD)
  QK_UNIMPLEMENTED(GetDeviceStatus, REFGUID)
  QK_UNIMPLEMENTED(RunControlPanel, HWND, DWORD)
  QK_UNIMPLEMENTED(Initialize, HINSTANCE, DWORD)
};

class UnimplementedInputDevice : public UnimplementedUnknown<IDirectInputDeviceA> {
 public:
  // The macro's override keyword makes the compiler reject a line whose types differ from the
  // interface's.
  QK_UNIMPLEMENTED(GetCapabilities, LPDIDEVCAPS)
  QK_UNIMPLEMENTED(EnumObjects, LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD)
  QK_UNIMPLEMENTED(GetProperty, REFGUID, LPDIPROPHEADER)
  QK_UNIMPLEMENTED(SetProperty, REFGUID, LPCDIPROPHEADER)
  QK_UNIMPLEMENTED(Acquire)
  QK_UNIMPLEMENTED(Unacquire)
  QK_UNIMPLEMENTED(GetDeviceState, DWORD, LPVOID)
  QK_UNIMPLEMENTED(GetDeviceData, DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD)
  QK_UNIMPLEMENTED(SetDataFormat, LPCDIDATAFORMAT)
  QK_UNIMPLEMENTED(SetEventNotification, HANDLE)
  QK_UNIMPLEMENTED(SetCooperativeLevel, HWND, DWORD)
  QK_UNIMPLEMENTED(GetObjectInfo, LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD)
  QK_UNIMPLEMENTED(GetDeviceInfo, LPDIDEVICEINSTANCEA)
  QK_UNIMPLEMENTED(RunControlPanel, HWND, DWORD)
  QK_UNIMPLEMENTED(Initialize, HINSTANCE, DWORD, REFGUID)
};

#endif
