#include "tests/input/fake_direct_input.h"

#include <cstring>

namespace {

HRESULT Next(std::deque<HRESULT>& queue, HRESULT fallback) {
  if (queue.empty()) return fallback;
  const HRESULT result = queue.front();
  queue.pop_front();
  return result;
}

}  // namespace

STDMETHODIMP FakeKeyboardDevice::QueryInterface(REFIID, void**) { return E_NOINTERFACE; }

STDMETHODIMP_(ULONG) FakeKeyboardDevice::AddRef() { return ++references; }

STDMETHODIMP_(ULONG) FakeKeyboardDevice::Release() {
  calls_->push_back("device Release");
  return --references;
}

STDMETHODIMP FakeKeyboardDevice::GetCapabilities(LPDIDEVCAPS) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) {
  return E_NOTIMPL;
}

STDMETHODIMP FakeKeyboardDevice::GetProperty(REFGUID, LPDIPROPHEADER) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::SetProperty(REFGUID, LPCDIPROPHEADER) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::Acquire() {
  calls_->push_back("Acquire");
  return Next(acquireResults, defaultAcquireResult);
}

STDMETHODIMP FakeKeyboardDevice::Unacquire() {
  calls_->push_back("Unacquire");
  return DI_OK;
}

STDMETHODIMP FakeKeyboardDevice::GetDeviceState(DWORD size, LPVOID data) {
  calls_->push_back("GetDeviceState");
  lastReadSize = size;
  lastReadBuffer = data;
  const HRESULT result = Next(readResults, defaultReadResult);
  if (result == DI_OK && size == sizeof keys) std::memcpy(data, keys, sizeof keys);
  return result;
}

STDMETHODIMP FakeKeyboardDevice::GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) {
  return E_NOTIMPL;
}

STDMETHODIMP FakeKeyboardDevice::SetDataFormat(LPCDIDATAFORMAT) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::SetEventNotification(HANDLE) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::SetCooperativeLevel(HWND, DWORD) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) {
  return E_NOTIMPL;
}

STDMETHODIMP FakeKeyboardDevice::GetDeviceInfo(LPDIDEVICEINSTANCEA) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::RunControlPanel(HWND, DWORD) { return E_NOTIMPL; }

STDMETHODIMP FakeKeyboardDevice::Initialize(HINSTANCE, DWORD, REFGUID) { return E_NOTIMPL; }

STDMETHODIMP FakeDirectInput::QueryInterface(REFIID, void**) { return E_NOINTERFACE; }

STDMETHODIMP_(ULONG) FakeDirectInput::AddRef() { return ++references; }

STDMETHODIMP_(ULONG) FakeDirectInput::Release() {
  calls_->push_back("DirectInput Release");
  return --references;
}

STDMETHODIMP FakeDirectInput::CreateDevice(REFGUID, LPDIRECTINPUTDEVICEA*, LPUNKNOWN) {
  return E_NOTIMPL;
}

STDMETHODIMP FakeDirectInput::EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) {
  return E_NOTIMPL;
}

STDMETHODIMP FakeDirectInput::GetDeviceStatus(REFGUID) { return E_NOTIMPL; }

STDMETHODIMP FakeDirectInput::RunControlPanel(HWND, DWORD) { return E_NOTIMPL; }

STDMETHODIMP FakeDirectInput::Initialize(HINSTANCE, DWORD) { return E_NOTIMPL; }
