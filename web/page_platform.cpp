// The page's system: the clock (which a fast run moves on past its waits),
// the name dialog, messages and the gamepad through the page's script, and the record file in
// the module's memory, which the page keeps once a new one is in place.
#include "web/page_platform.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "game/high_score_record.h"
#include "platform/posix_files.h"
#include "web/page_keys.h"

// The page's name dialog: 1 for SAVE with up to limit bytes of the name and a NUL in name,
// 0 for NOT SAVE. The thread goes back to the browser while it is open.
EM_ASYNC_JS(int, PageAskName, (char* name, int limit), {
  const answer = await Module.askName();
  if (!answer.save) return 0;
  const bytes = answer.bytes.subarray(0, limit);
  HEAPU8.set(bytes, name);
  HEAPU8[name + bytes.length] = 0;
  return 1;
});

// The page's gamepad at this frame's read: 0 when none is connected; else 1, with its
// buttons as bits and its stick's axes from -32767 to 32767 in pad.
EM_JS(int, PageReadGamepad, (int32_t* pad), {
  const state = Module.readGamepad ? Module.readGamepad() : null;
  if (!state) return 0;
  const axis = (value) => Math.max(-32767, Math.min(32767, Math.round((value || 0) * 32767)));
  HEAP32[pad >> 2] = state.buttons | 0;
  HEAP32[(pad >> 2) + 1] = axis(state.x);
  HEAP32[(pad >> 2) + 2] = axis(state.y);
  return 1;
});

// A message for the player, shown by the page.
EM_JS(void, PageShowMessage, (const char* text), {
  Module.showMessage(UTF8ToString(text));
});

// The record file's bytes, to be kept by the page.
EM_JS(void, PageKeepRecord, (const uint8_t* bytes, int length), {
  Module.keepRecord(HEAPU8.slice(bytes, bytes + length));
});

namespace {

bool fast = false;
bool closeRequested = false;
uint32_t skippedMilliseconds = 0;

bool ReadRecordFile(uint8_t bytes[sizeof(HighScoreRecord)], int* length) {
  std::FILE* file = std::fopen(RecordFileName, "rb");
  if (file == nullptr) return false;
  *length = static_cast<int>(std::fread(bytes, 1, sizeof(HighScoreRecord), file));
  std::fclose(file);
  return true;
}

void KeepRecordFile() {
  uint8_t bytes[sizeof(HighScoreRecord)];
  int length = 0;
  if (ReadRecordFile(bytes, &length)) PageKeepRecord(bytes, length);
}

intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) { return PageAskName(name, NameLimit); }

// The page's keys need no opening, acquiring or closing.
int32_t OpenPageKeys(InstanceHandle, WindowHandle) { return 0; }

bool AcquirePageKeys() { return true; }

void ClosePageKeys() {}

bool ReadGamepad(GamepadState* state) {
  int32_t pad[3] = {};
  *state = GamepadState{};
  if (PageReadGamepad(pad) == 0) return false;
  state->buttons = static_cast<uint32_t>(pad[0]);
  state->leftX = static_cast<int16_t>(pad[1]);
  state->leftY = static_cast<int16_t>(pad[2]);
  return true;
}

void RequestClose(WindowHandle) { closeRequested = true; }

uint32_t Milliseconds() {
  return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())) + skippedMilliseconds;
}

// Waits without holding the browser's thread; a fast run skips the wait.
void SleepFor(uint32_t duration) {
  if (fast) {
    skippedMilliseconds += duration;
  } else {
    emscripten_sleep(duration);
  }
}

// The record file lives in the module's memory; once a new one is in place the page keeps it.
bool Replace(const char* from, const char* to) {
  if (!PosixReplace(from, to)) return false;
  if (std::strcmp(to, RecordFileName) == 0) KeepRecordFile();
  return true;
}

// No wait here ends early: the page's messages come between steps.
bool WaitFor(uint32_t duration) {
  SleepFor(duration);
  return false;
}

int ShowMessage(WindowHandle, const char* text, const char*, unsigned) {
  PageShowMessage(text);
  return 1;  // OK
}

// The page's entries.
class PageEntries final : public System {
 public:
  uint32_t Milliseconds() override { return ::Milliseconds(); }
  void Sleep(uint32_t duration) override { SleepFor(duration); }
  bool WaitForMessage(uint32_t duration) override { return WaitFor(duration); }
  intptr_t ShowNameDialog(InstanceHandle instance, WindowHandle owner, char name[NameLimit + 1]) override {
    return ::ShowNameDialog(instance, owner, name);
  }
  int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned type) override {
    return ShowMessage(owner, text, caption, type);
  }
  void RequestClose(WindowHandle window) override { ::RequestClose(window); }
  std::FILE* OpenForReading(const char* path) override { return PosixOpenForReading(path); }
  std::FILE* CreateNewFile(const char* path) override { return PosixCreateNew(path); }
  std::FILE* OpenForWriting(const char* path) override { return PosixOpenForWriting(path); }
  bool FlushToDevice(std::FILE* file) override { return PosixFlushToDevice(file); }
  bool ReplaceWhole(const char* from, const char* to) override { return Replace(from, to); }
  int32_t OpenKeyboard(InstanceHandle instance, WindowHandle window) override { return OpenPageKeys(instance, window); }
  KeyRead ReadKeyboard(uint8_t snapshot[256]) override { return ReadPageKeys(snapshot); }
  bool AcquireKeyboard() override { return AcquirePageKeys(); }
  void CloseKeyboard() override { ClosePageKeys(); }
  bool ReadGamepad(GamepadState* state) override { return ::ReadGamepad(state); }
};

PageEntries pageEntries;

}  // namespace

System& PageSystem() { return pageEntries; }

void SetPageFast(bool on) { fast = on; }

bool PageFast() { return fast; }

bool PageCloseRequested() { return closeRequested; }

void RequestPageClose() { closeRequested = true; }

uint32_t PageMilliseconds(double now) { return static_cast<uint32_t>(static_cast<uint64_t>(now)) + skippedMilliseconds; }

void KeepPageRecordFile() { KeepRecordFile(); }
