#ifndef QK_TESTS_INPUT_FAKE_DIRECT_INPUT_H
#define QK_TESTS_INPUT_FAKE_DIRECT_INPUT_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/unimplemented_direct_input.h"

// Scripted stand-ins for the DirectInput object and the keyboard device. Every
// call the keyboard makes is appended to a shared call list.
using CallList = std::vector<std::string>;

class FakeKeyboardDevice : public UnimplementedInputDevice {
 public:
  explicit FakeKeyboardDevice(CallList* calls) : calls_(calls) {}

  // Results of the next calls; once a queue is empty the default result is given.
  std::deque<HRESULT> readResults;
  std::deque<HRESULT> acquireResults;
  HRESULT defaultReadResult = DI_OK;
  HRESULT defaultAcquireResult = DI_OK;
  // What a good read delivers.
  uint8_t keys[256] = {};
  DWORD lastReadSize = 0;
  void* lastReadBuffer = nullptr;

  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(Acquire)() override;
  STDMETHOD(Unacquire)() override;
  STDMETHOD(GetDeviceState)(DWORD size, LPVOID data) override;

 private:
  CallList* calls_;
};

class FakeDirectInput : public UnimplementedDirectInput {
 public:
  explicit FakeDirectInput(CallList* calls) : calls_(calls) {}

  STDMETHOD_(ULONG, Release)() override;

 private:
  CallList* calls_;
};

#endif
