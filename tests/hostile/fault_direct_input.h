#ifndef QK_TESTS_HOSTILE_FAULT_DIRECT_INPUT_H
#define QK_TESTS_HOSTILE_FAULT_DIRECT_INPUT_H

#include <windows.h>
#include <dinput.h>

#include "tests/hostile/fault_wrapper.h"
#include "tests/support/unimplemented_direct_input.h"

// Put in place of DirectInputCreateA: while the fault plan is armed, the keyboard
// gets a FaultDirectInput in front of the real object; otherwise the real object.
using DirectInputCreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, LPDIRECTINPUTA*, LPUNKNOWN);
extern DirectInputCreateFunction realDirectInputCreateA;
HRESULT WINAPI FaultDirectInputCreateA(HINSTANCE instance, DWORD version, LPDIRECTINPUTA* object, LPUNKNOWN outer);

class FaultDirectInput : public FaultWrapper<IDirectInputA, UnimplementedDirectInput> {
 public:
  explicit FaultDirectInput(IDirectInputA* real);

  STDMETHOD(CreateDevice)(REFGUID device, LPDIRECTINPUTDEVICEA* object, LPUNKNOWN outer) override;
};

class FaultInputDevice : public FaultWrapper<IDirectInputDeviceA, UnimplementedInputDevice> {
 public:
  explicit FaultInputDevice(IDirectInputDeviceA* real);

  STDMETHOD(Acquire)() override;
  STDMETHOD(Unacquire)() override;
  STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override;
  STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT format) override;
  STDMETHOD(SetCooperativeLevel)(HWND window, DWORD flags) override;
};

#endif
