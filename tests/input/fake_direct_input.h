#ifndef QK_TESTS_INPUT_FAKE_DIRECT_INPUT_H
#define QK_TESTS_INPUT_FAKE_DIRECT_INPUT_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <dinput.h>

// Scripted stand-ins for the DirectInput object and the keyboard device. Every
// call the keyboard makes is appended to a shared call list.
using CallList = std::vector<std::string>;

class FakeKeyboardDevice : public IDirectInputDeviceA {
 public:
  explicit FakeKeyboardDevice(CallList* calls) : calls_(calls) {}

  // Results of the next calls; once a queue is empty the default result is given.
  std::deque<HRESULT> readResults;
  std::deque<HRESULT> acquireResults;
  HRESULT defaultReadResult = DI_OK;
  HRESULT defaultAcquireResult = DI_OK;
  // What a good read delivers.
  uint8_t keys[256] = {};
  ULONG references = 1;
  DWORD lastReadSize = 0;
  void* lastReadBuffer = nullptr;

  STDMETHOD(QueryInterface)(REFIID, void**) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(GetCapabilities)(LPDIDEVCAPS) override;
  STDMETHOD(EnumObjects)(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override;
  STDMETHOD(GetProperty)(REFGUID, LPDIPROPHEADER) override;
  STDMETHOD(SetProperty)(REFGUID, LPCDIPROPHEADER) override;
  STDMETHOD(Acquire)() override;
  STDMETHOD(Unacquire)() override;
  STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override;
  STDMETHOD(GetDeviceData)(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override;
  STDMETHOD(SetDataFormat)(LPCDIDATAFORMAT) override;
  STDMETHOD(SetEventNotification)(HANDLE) override;
  STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override;
  STDMETHOD(GetObjectInfo)(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override;
  STDMETHOD(GetDeviceInfo)(LPDIDEVICEINSTANCEA) override;
  STDMETHOD(RunControlPanel)(HWND, DWORD) override;
  STDMETHOD(Initialize)(HINSTANCE, DWORD, REFGUID) override;

 private:
  CallList* calls_;
};

class FakeDirectInput : public IDirectInputA {
 public:
  explicit FakeDirectInput(CallList* calls) : calls_(calls) {}

  ULONG references = 1;

  STDMETHOD(QueryInterface)(REFIID, void**) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(CreateDevice)(REFGUID, LPDIRECTINPUTDEVICEA*, LPUNKNOWN) override;
  STDMETHOD(EnumDevices)(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID, DWORD) override;
  STDMETHOD(GetDeviceStatus)(REFGUID) override;
  STDMETHOD(RunControlPanel)(HWND, DWORD) override;
  STDMETHOD(Initialize)(HINSTANCE, DWORD) override;

 private:
  CallList* calls_;
};

#endif
