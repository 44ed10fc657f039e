/*
 * Logs each call before answering it, so that a test can check the order of calls across the
 * device and the DirectInput object when both share one list. Scripted results are used up from
 * the front.
 */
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

STDMETHODIMP_(ULONG) FakeKeyboardDevice::Release() {
  calls_->push_back("device Release");
  // Reaching zero deletes nothing, so the fake can still be inspected after its last release.
  return --references;
}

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
  // Any result but DI_OK, or a size other than 256, leaves the caller's buffer untouched.
  if (result == DI_OK && size == sizeof keys) std::memcpy(data, keys, sizeof keys);
  return result;
}

STDMETHODIMP_(ULONG) FakeDirectInput::Release() {
  calls_->push_back("DirectInput Release");
  return --references;
}
