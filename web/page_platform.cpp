// The page's side of the platform seam: the clock (which a fast run moves on past its waits),
// the name dialog, messages and the gamepad through the page's script, and the record file in
// the module's memory, which the page keeps once a new one is in place.
#include "web/page_platform.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/high_score_record.h"
#include "platform/platform.h"
#include "platform/posix_files.h"
#include "recording/code_page_1252.h"
#include "web/page_keys.h"

// The page's name dialog: 1 for SAVE, with the text typed as UTF-8 in a buffer the page
// allocates (*text, *length); 0 for NOT SAVE. The thread goes back to the browser while it
// is open.
EM_ASYNC_JS(int, PageAskName, (char** text, int* length), {
  const answer = await Module.askName();
  if (!answer.save) return 0;
  const at = _malloc(Math.max(answer.text.length, 1));
  HEAPU8.set(answer.text, at);
  HEAPU32[text >> 2] = at;
  HEAP32[length >> 2] = answer.text.length;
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
// The text last saved in the name dialog, as typed, until the program takes it.
std::string typedName;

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

// The dialog hands over what was typed; the bytes a Windows dialog would give for it are the
// module's to make, with the one code page table.
intptr_t ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  char* typed = nullptr;
  int length = 0;
  if (PageAskName(&typed, &length) == 0) return 0;
  typedName.assign(typed, static_cast<size_t>(length));
  std::free(typed);
  const std::string bytes = Utf8ToAnsi(typedName);
  std::memcpy(name, bytes.data(), bytes.size());
  name[bytes.size()] = '\0';
  return 1;
}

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

// The page's entries, set by name.
constexpr Platform PageEntries() {
  Platform entries{};
  entries.milliseconds = Milliseconds;
  entries.sleepMilliseconds = SleepFor;
  entries.waitForMessage = WaitFor;
  entries.showNameDialog = ShowNameDialog;
  entries.showMessageBox = ShowMessage;
  entries.requestClose = RequestClose;
  entries.openForReading = PosixOpenForReading;
  entries.createNewFile = PosixCreateNew;
  entries.openForWriting = PosixOpenForWriting;
  entries.flushToDevice = PosixFlushToDevice;
  entries.replaceFile = Replace;
  entries.openKeyboard = OpenPageKeys;
  entries.readKeyboard = ReadPageKeys;
  entries.acquireKeyboard = AcquirePageKeys;
  entries.closeKeyboard = ClosePageKeys;
  entries.readGamepad = ReadGamepad;
  return entries;
}

}  // namespace

const Platform realPlatform = PageEntries();
Platform platform = realPlatform;

void SetPageFast(bool on) { fast = on; }

bool PageFast() { return fast; }

bool PageCloseRequested() { return closeRequested; }

void RequestPageClose() { closeRequested = true; }

std::string TakeTypedName() {
  std::string taken;
  taken.swap(typedName);
  return taken;
}

uint32_t PageMilliseconds(double now) { return static_cast<uint32_t>(static_cast<uint64_t>(now)) + skippedMilliseconds; }

void KeepPageRecordFile() { KeepRecordFile(); }
