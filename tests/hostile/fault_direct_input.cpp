/*
 * Puts wrappers in front of DirectInput and its devices so that chosen calls can be made to fail.
 * An armed FaultDirectInputCreateA wraps a newly made real object, and CreateDevice on that
 * wrapper wraps the device; an unarmed call returns the real object, whose devices are then real
 * as well.
 */
#include "tests/hostile/fault_direct_input.h"

DirectInputCreateFunction realDirectInputCreateA = nullptr;

namespace {

// Creations and other calls fail with different codes, so a test's result shows which kind was
// hit.
constexpr HRESULT creationFault = DIERR_OUTOFMEMORY;
constexpr HRESULT callFault = DIERR_GENERIC;

}  // namespace

HRESULT WINAPI FaultDirectInputCreateA(HINSTANCE instance, DWORD version, LPDIRECTINPUTA* object, LPUNKNOWN outer) {
  if (!faultPlan.armed) return realDirectInputCreateA(instance, version, object, outer);
  if (const HRESULT fault = faultPlan.Inject("DirectInputCreateA", creationFault)) {
    *object = nullptr;
    return fault;
  }
  IDirectInputA* real = nullptr;
  const HRESULT result = realDirectInputCreateA(instance, version, &real, outer);
  // A real failure is passed on and no wrapper is made, so a wrapper always has a real object
  // behind it.
  if (FAILED(result)) return result;
  *object = new FaultDirectInput(real);
  return result;
}

FaultDirectInput::FaultDirectInput(IDirectInputA* real)
    : FaultWrapper(real, ObjectLedger::DirectInputRank, "directInput") {}

HRESULT FaultDirectInput::CreateDevice(REFGUID device, LPDIRECTINPUTDEVICEA* object, LPUNKNOWN outer) {
  if (const HRESULT fault = Inject("CreateDevice", creationFault)) {
    *object = nullptr;
    return fault;
  }
  IDirectInputDeviceA* realDevice = nullptr;
  const HRESULT result = real->CreateDevice(device, &realDevice, outer);
  if (FAILED(result)) return result;
  *object = new FaultInputDevice(realDevice);
  return result;
}

FaultInputDevice::FaultInputDevice(IDirectInputDeviceA* real)
    : FaultWrapper(real, ObjectLedger::InputDeviceRank, "keyboard device") {}

HRESULT FaultInputDevice::Acquire() {
  if (const HRESULT fault = Inject("Acquire", callFault)) return fault;
  return real->Acquire();
}

// Has no fault point, so giving the device up reaches the real one even while the plan is armed.
HRESULT FaultInputDevice::Unacquire() { return real->Unacquire(); }

HRESULT FaultInputDevice::GetDeviceState(DWORD size, LPVOID data) {
  // An injected fault returns before data is touched, so the caller's buffer keeps its earlier
  // contents.
  if (const HRESULT fault = Inject("GetDeviceState", callFault)) return fault;
  return real->GetDeviceState(size, data);
}

HRESULT FaultInputDevice::SetDataFormat(LPCDIDATAFORMAT format) {
  if (const HRESULT fault = Inject("SetDataFormat", callFault)) return fault;
  return real->SetDataFormat(format);
}

HRESULT FaultInputDevice::SetCooperativeLevel(HWND window, DWORD flags) {
  if (const HRESULT fault = Inject("SetCooperativeLevel", callFault)) return fault;
  return real->SetCooperativeLevel(window, flags);
}
