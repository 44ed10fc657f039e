/*
 * Answers system calls from memory: sleeps advance a counter instead of waiting, opening a file or
 * reading a device fails, and the name dialog takes its answer from the recorded frames. Several
 * calls also set reached, which stays set, so a caller can tell after a frame whether it asked for
 * one of them.
 */
#include "recording/replay_system.h"

#include <cstring>

#include "recording/recorded_frames.h"

namespace {

size_t NameLength(const char name[NameLimit + 1]) {
  // The search covers NameLimit bytes, so a name that fills them all has length NameLimit.
  const void* end = std::memchr(name, '\0', NameLimit);
  return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - name) : NameLimit;
}

constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);

}  // namespace

void ReplaySystem::Sleep(uint32_t duration) {
  reached = true;
  clock += duration;
}

bool ReplaySystem::WaitForMessage(uint32_t duration) {
  Sleep(duration);
  return false;
}

intptr_t ReplaySystem::ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  reached = true;
  // Returns before answered is set: reached records the request, but this call adds no dialog
  // answer.
  if (answers == nullptr) return -1;
  const intptr_t result = answers->AnswerDialog(name);
  answered = true;
  // The buffer is read only for result 1; other results are kept with an empty name.
  lastAnswer = DialogAnswer{static_cast<int>(result), result == 1 ? std::string(name, NameLength(name)) : ""};
  return result;
}

int ReplaySystem::ShowMessageBox(WindowHandle, const char*, const char*, unsigned) {
  reached = true;
  return 1;  // OK
}

void ReplaySystem::RequestClose(WindowHandle) {
  reached = true;
  closed = true;
}

std::FILE* ReplaySystem::OpenForReading(const char*) {
  reached = true;
  return nullptr;
}

std::FILE* ReplaySystem::CreateNewFile(const char*) {
  reached = true;
  return nullptr;
}

std::FILE* ReplaySystem::OpenForWriting(const char*) {
  reached = true;
  return nullptr;
}

bool ReplaySystem::FlushToDevice(std::FILE*) { return false; }

bool ReplaySystem::ReplaceWhole(const char*, const char*) {
  reached = true;
  return false;
}

int32_t ReplaySystem::OpenKeyboard(InstanceHandle, WindowHandle) { return E_NOTIMPL; }

KeyRead ReplaySystem::ReadKeyboard(uint8_t[256]) { return KeyRead::Failed; }

bool ReplaySystem::AcquireKeyboard() { return false; }

bool ReplaySystem::ReadGamepad(GamepadState* state) {
  *state = GamepadState{};
  return false;
}
