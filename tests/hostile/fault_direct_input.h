#ifndef QK_TESTS_HOSTILE_FAULT_DIRECT_INPUT_H
#define QK_TESTS_HOSTILE_FAULT_DIRECT_INPUT_H

#include <windows.h>
#include <dinput.h>

#include "tests/hostile/fault_wrapper.h"

// Put in place of DirectInputCreateA: while the fault plan is armed, the keyboard
// gets a FaultDirectInput in front of the real object; otherwise the real object.
using DirectInputCreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, LPDIRECTINPUTA*, LPUNKNOWN);
extern DirectInputCreateFunction realDirectInputCreateA;
HRESULT WINAPI FaultDirectInputCreateA(HINSTANCE instance, DWORD version, LPDIRECTINPUTA* object, LPUNKNOWN outer);

class FaultDirectInput : public FaultWrapper<IDirectInputA> {
 public:
  explicit FaultDirectInput(IDirectInputA* real);

  STDMETHOD(CreateDevice)(REFGUID device, LPDIRECTINPUTDEVICEA* object, LPUNKNOWN outer) override;

  QK_UNIMPLEMENTED(EnumDevices, DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD)
  QK_UNIMPLEMENTED(GetDeviceStatus, REFGUID)
  QK_UNIMPLEMENTED(RunControlPanel, HWND, DWORD)
  QK_UNIMPLEMENTED(Initialize, HINSTANCE, DWORD)
};

class FaultInputDevice : public FaultWrapper<IDirectInputDeviceA> {
 public:
  explicit FaultInputDevice(IDirectInputDeviceA* real);

  STDMETHOD(Acquire)() override;
  STDMETHOD(Unacquire)() override;
  STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override;
  STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT format) override;
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override;

  QK_UNIMPLEMENTED(GetCapabilities, LPDIDEVCAPS)
  QK_UNIMPLEMENTED(EnumObjects, LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD)
  QK_UNIMPLEMENTED(GetProperty, REFGUID, LPDIPROPHEADER)
  QK_UNIMPLEMENTED(SetProperty, REFGUID, LPCDIPROPHEADER)
  QK_UNIMPLEMENTED(GetDeviceData, DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD)
  QK_UNIMPLEMENTED(SetEventNotification, HANDLE)
  QK_UNIMPLEMENTED(GetObjectInfo, LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD)
  QK_UNIMPLEMENTED(GetDeviceInfo, LPDIDEVICEINSTANCEA)
  QK_UNIMPLEMENTED(RunControlPanel, HWND, DWORD)
  QK_UNIMPLEMENTED(Initialize, HINSTANCE, DWORD, REFGUID)
};

#endif
