// The page's system: the clock (which a fast run moves on past its waits),
// the name dialog, messages and the gamepad through the page's script, and the record file in
// the module's memory, which the page keeps once a new one is in place.
#include "web/page_platform.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/high_score_record.h"
#include "platform/posix_files.h"
#include "recording/code_page_1252.h"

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

uint32_t PageSystem::Milliseconds() { return MillisecondsAt(emscripten_get_now()); }

uint32_t PageSystem::MillisecondsAt(double now) const {
  return static_cast<uint32_t>(static_cast<uint64_t>(now)) + skippedMilliseconds;
}

// Waits without holding the browser's thread; a fast run skips the wait.
void PageSystem::Sleep(uint32_t duration) {
  if (fast) {
    skippedMilliseconds += duration;
  } else {
    emscripten_sleep(duration);
  }
}

bool PageSystem::WaitForMessage(uint32_t duration) {
  Sleep(duration);
  return false;
}

// The dialog hands over what was typed; the bytes a Windows dialog would give for it are the
// module's to make, with the one code page table.
intptr_t PageSystem::ShowNameDialog(InstanceHandle, WindowHandle, char name[NameLimit + 1]) {
  char* typed = nullptr;
  int length = 0;
  if (PageAskName(&typed, &length) == 0) return 0;
  typedName.assign(typed, static_cast<size_t>(length));
  std::free(typed);
  const std::string bytes = Utf8ToAnsi(typedName);
  // The field holds at most the record's bytes, whatever the page's script handed over.
  const size_t kept = bytes.size() < static_cast<size_t>(NameLimit) ? bytes.size() : NameLimit;
  std::memcpy(name, bytes.data(), kept);
  name[kept] = '\0';
  return 1;
}

int PageSystem::ShowMessageBox(WindowHandle, const char* text, const char*, unsigned) {
  PageShowMessage(text);
  return 1;  // OK
}

// The record file lives in the module's memory.
std::FILE* PageSystem::OpenForReading(const char* path) { return PosixOpenForReading(path); }

std::FILE* PageSystem::CreateNewFile(const char* path) { return PosixCreateNew(path); }

std::FILE* PageSystem::OpenForWriting(const char* path) { return PosixOpenForWriting(path); }

bool PageSystem::FlushToDevice(std::FILE* file) { return PosixFlushToDevice(file); }

// Once a new record file is in place the page keeps it.
bool PageSystem::ReplaceWhole(const char* from, const char* to) {
  if (!PosixReplace(from, to)) return false;
  if (std::strcmp(to, RecordFileName) == 0) KeepRecordFile();
  return true;
}

bool PageSystem::ReadGamepad(GamepadState* state) {
  int32_t pad[3] = {};
  *state = GamepadState{};
  if (PageReadGamepad(pad) == 0) return false;
  state->buttons = static_cast<uint32_t>(pad[0]);
  state->leftX = static_cast<int16_t>(pad[1]);
  state->leftY = static_cast<int16_t>(pad[2]);
  return true;
}

void PageSystem::KeepRecordFile() {
  std::FILE* file = OpenForReading(RecordFileName);
  if (file == nullptr) return;
  uint8_t bytes[sizeof(HighScoreRecord)];
  const int length = static_cast<int>(std::fread(bytes, 1, sizeof bytes, file));
  std::fclose(file);
  PageKeepRecord(bytes, length);
}

void PageSystem::PutRecordFile(const uint8_t* record, int length) {
  if (length < 0) return;
  std::FILE* file = OpenForWriting(RecordFileName);
  if (file == nullptr) return;
  std::fwrite(record, 1, static_cast<size_t>(length), file);
  std::fclose(file);
}

std::string PageSystem::TakeTypedName() {
  std::string taken;
  taken.swap(typedName);
  return taken;
}
