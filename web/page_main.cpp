// The web page's program: one session per module instance, played or watched, stepped by
// the page's script and drawn on its canvas.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/high_score_record.h"
#include "game/layout.h"
#include "game/trace_line.h"
#include "input/keyboard.h"
#include "platform/keyboard_device.h"
#include "platform/platform.h"
#include "platform/posix_files.h"
#include "session/pacing.h"
#include "session/recorded_session.h"
#include "session/session_frames.h"
#include "session/shown_picture.h"
#include "web/page_api.h"
#include "web/page_keys.h"
#include "web/page_picture.h"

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
bool tracing = false;
uint32_t skippedMilliseconds = 0;
std::string message;
std::string traceText;
std::string takenTrace;
std::string recordingText;

// Live play, written down as it goes so that it can be saved.
struct Play {
  Play() : text(), recorded(text) {}
  std::ostringstream text;
  RecordedPlay recorded;
};

std::unique_ptr<Play> play;
// A recording, checked whole before it plays; its end is the page's to show.
std::unique_ptr<WatchedRecording> watch;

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

void MakeGame() {
  LoadPageSprites();
  keyboard = new Keyboard(nullptr, nullptr);
  keyboard->Open();
  game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
}


// The canvas's part of a frame, and the trace kept when asked.
class PageFrames final : public FrameOutput {
 public:
  int ShowFrame(bool quiet) override;
  int ShowNoFrame() override { return 0; }
  bool InputPending() override { return PageKeysPending(); }
  bool Stopped() override { return closeRequested || game == nullptr; }
};

PageFrames pageFrames;
SessionFrames sessionFrames(pageFrames);
uint32_t lastFrame = 0;
Pacer pacer(sessionFrames, lastFrame);

int PageFrames::ShowFrame(bool) {
  if (tracing) traceText += TraceLine(sessionFrames.framesRun) + '\n';
  return FrameRan | (ShowPageFrame() ? PictureChanged : 0);
}

uint32_t PageMilliseconds(double now) { return static_cast<uint32_t>(static_cast<uint64_t>(now)) + skippedMilliseconds; }

// What the frames that ran leave for the page to do.
int SessionFlags(int flags) {
  if (watch) {
    const std::string error = watch->error();
    if (!error.empty()) {
      message = "The recording cannot be watched to its end:\n" + error;
      flags |= WatchFailed;
      closeRequested = true;
    } else if (watch->hasEnded() && !closeRequested) {
      flags |= WatchEnded;
    }
  }
  if (closeRequested) flags |= CloseRequested;
  return flags;
}

void BeginFrames(bool lookAhead) {
  sessionFrames.lookAhead = lookAhead;
  shownPicture.Invalidate();
  pacer.Restart(Milliseconds());
}

}  // namespace

const Platform realPlatform = {Milliseconds,        SleepFor,           WaitFor,        ShowNameDialog,
                               ShowMessage,         RequestClose,       PosixOpenForReading, PosixCreateNew,
                               PosixOpenForWriting, PosixFlushToDevice, Replace,        ReadKeyboardDevice,
                               ReadGamepad};
Platform platform = realPlatform;

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_down() { return pageKeysDown; }

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_tapped() { return pageKeysTapped; }

EMSCRIPTEN_KEEPALIVE int qk_set_glyphs(const uint8_t* atlas, int length) { return LoadPageGlyphs(atlas, length) ? 1 : 0; }


// A played session from the record the page kept (length -1: none kept yet).
EMSCRIPTEN_KEEPALIVE void qk_begin_play(const uint8_t* record, int length, int fastSteps) {
  fast = fastSteps != 0;
  if (length >= 0) {
    std::FILE* file = std::fopen(RecordFileName, "wb");
    if (file != nullptr) {
      std::fwrite(record, 1, static_cast<size_t>(length), file);
      std::fclose(file);
    }
  }
  MakeGame();
  game->LoadRecord();
  if (length < 0) KeepRecordFile();
  play = std::make_unique<Play>();
  play->recorded.Begin();
  BeginFrames(!fast);
}

// 0 when the recording can be watched; otherwise the message says why not.
EMSCRIPTEN_KEEPALIVE int qk_check_recording(const char* text, int length, const char* name) {
  return CheckRecording(name, std::string(text, static_cast<size_t>(length)), &message) ? 0 : 1;
}

// A watched session: the player's record is out of reach, a new record stays in memory.
EMSCRIPTEN_KEEPALIVE int qk_begin_watch(const char* text, int length, const char* name, int fastSteps) {
  fast = fastSteps != 0;
  const std::string whole(text, static_cast<size_t>(length));
  if (!CheckRecording(name, whole, &message)) return 1;
  watch = std::make_unique<WatchedRecording>(whole, 0, nullptr);
  MakeGame();
  watch->Begin();
  // A recording's frames are not the player's keys: each is read at its time.
  BeginFrames(false);
  return 0;
}

// Every frame due at now (the page's clock), then the picture composed. A frame may wait
// (the name dialog, the pause after a game), handing the thread back to the browser.
EMSCRIPTEN_KEEPALIVE int qk_advance(double now) {
  if (game == nullptr || closeRequested) return SessionFlags(0);
  return SessionFlags(pacer.Advance(PageMilliseconds(now)));
}

// Input has come (a key or a button going down, the Start button) and the keys are changed:
// when no frame has read for a step, the next frame runs now and the grid is laid from it.
// Else the frames due run, as qk_advance runs them.
EMSCRIPTEN_KEEPALIVE int qk_answer(double now) {
  if (game == nullptr || closeRequested) return SessionFlags(0);
  pacer.AnswerInput(PageMilliseconds(now));
  return SessionFlags(pacer.Advance(PageMilliseconds(now)));
}

// When qk_advance is next due: with nothing held down, the first frame whose picture changes.
EMSCRIPTEN_KEEPALIVE double qk_next_wake() {
  // In the page's own clock, which does not wrap as the core's 32-bit milliseconds do.
  const double now = emscripten_get_now();
  return now + static_cast<int32_t>(pacer.NextWake() - PageMilliseconds(now));
}

// The page was hidden, and no frame ran: the next is due now.
EMSCRIPTEN_KEEPALIVE void qk_resume(double now) { pacer.Restart(PageMilliseconds(now)); }

// As fast as the page can: count frames one after the other, no clock.
EMSCRIPTEN_KEEPALIVE int qk_run_frames(int count) {
  int flags = 0;
  for (int i = 0; i < count && game != nullptr && !closeRequested; ++i) flags |= sessionFrames.RunFrame(false);
  return SessionFlags(flags);
}

EMSCRIPTEN_KEEPALIVE void qk_set_tracing(int on) { tracing = on != 0; }

// The trace lines of the frames run since the last take.
EMSCRIPTEN_KEEPALIVE const char* qk_take_trace() {
  takenTrace.swap(traceText);
  traceText.clear();
  return takenTrace.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* qk_render() { return RasterisePageFrame(); }

// The rows of the picture the last qk_render changed: the first and how many.
EMSCRIPTEN_KEEPALIVE int qk_changed_top() { return ChangedPageRows().top; }

EMSCRIPTEN_KEEPALIVE int qk_changed_rows() { return ChangedPageRows().count; }


EMSCRIPTEN_KEEPALIVE void qk_start_command() {
  if (game != nullptr && !closeRequested) OnStartCommand();
}

EMSCRIPTEN_KEEPALIVE int qk_state() { return game != nullptr ? game->state : 0; }

// The session so far in the recording format.
EMSCRIPTEN_KEEPALIVE const char* qk_recording() {
  recordingText.clear();
  if (play) {
    play->recorded.Flush();
    recordingText = play->text.str();
  }
  return recordingText.c_str();
}

EMSCRIPTEN_KEEPALIVE int qk_recording_length() { return static_cast<int>(recordingText.size()); }

// The record file's bytes into out (36 bytes of room); its length, or -1 when there is none.
EMSCRIPTEN_KEEPALIVE int qk_record_file(uint8_t* out) {
  int length = 0;
  return ReadRecordFile(out, &length) ? length : -1;
}

EMSCRIPTEN_KEEPALIVE const char* qk_message() { return message.c_str(); }

}  // extern "C"

int main() { return 0; }
