// The web page's program: one page per module instance, whose session, played or watched, is
// stepped by the page's script and drawn on its canvas.
#include "web/page.h"

#include <emscripten.h>

#include <cstring>
#include <string>

#include "game/game.h"
#include "input/keyboard.h"
#include "session/pacing.h"
#include "session/recorded_session.h"
#include "web/page_api.h"

static_assert(int{FrameRan} == int{SessionFrameRan} && int{PictureChanged} == int{SessionPictureDrawn},
              "the page's flags of a frame are the session's");

Page& ThePage() {
  static Page page;
  return page;
}

void Page::MakeSession() {
  output.LoadSprites();
  // An earlier session hands on what it recorded as it ends; the new one records afresh.
  session.reset();
  system.closeRequested = false;
  playText.str("");
  playText.clear();
  session = std::make_unique<Session>(output, system, nullptr, nullptr);
  session->world.keyboard.Open(system);
  if (tracing) session->trace = &traceText;
}

void Page::BeginFrames() {
  session->Begin();
  session->pacer.Restart(system.Milliseconds());
}

void Page::BeginPlay(const uint8_t* record, int length, bool fastSteps) {
  system.fast = fastSteps;
  system.PutRecordFile(record, length);
  MakeSession();
  session->LoadRecord();
  if (length < 0) system.KeepRecordFile();
  session->Record(playText);
  session->lookAhead = !system.fast;
  BeginFrames();
}

bool Page::BeginWatch(const std::string& text, const char* name, bool fastSteps) {
  system.fast = fastSteps;
  if (!CheckRecording(name, text, &message)) return false;
  MakeSession();
  session->Watch(text, 0, nullptr);
  BeginFrames();
  return true;
}

int Page::SessionFlags(int flags) {
  // The name typed in the dialog is the player's from then on, written before the page can
  // take the recording, so that the game it ended keeps it when it is cut out.
  const std::string typed = system.TakeTypedName();
  if (!typed.empty() && session != nullptr && session->recordedPlay() != nullptr) {
    session->recordedPlay()->NamePlayer(typed);
  }
  const WatchedRecording* watch = session != nullptr ? session->watchedRecording() : nullptr;
  if (watch != nullptr) {
    const std::string error = watch->error();
    if (!error.empty()) {
      message = "The recording cannot be watched to its end:\n" + error;
      flags |= WatchFailed;
      system.closeRequested = true;
    } else if (watch->hasEnded() && !system.closeRequested) {
      flags |= WatchEnded;
    }
  }
  if (system.closeRequested) flags |= CloseRequested;
  return flags;
}

const std::string& Page::Recording() {
  recordingText.clear();
  if (session != nullptr && session->recordedPlay() != nullptr) {
    session->recordedPlay()->Flush();
    recordingText = playText.str();
  }
  return recordingText;
}

void Page::SetTracing(bool on) {
  tracing = on;
  if (session != nullptr) session->trace = tracing ? &traceText : nullptr;
}

const std::string& Page::TakeTrace() {
  takenTrace.swap(traceText);
  traceText.clear();
  return takenTrace;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_down() { return ThePage().keys.down; }

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_tapped() { return ThePage().keys.tapped; }

EMSCRIPTEN_KEEPALIVE int qk_set_glyphs(const uint8_t* atlas, int length) {
  return ThePage().output.LoadGlyphs(atlas, length) ? 1 : 0;
}

// A played session from the record the page kept (length -1: none kept yet).
EMSCRIPTEN_KEEPALIVE void qk_begin_play(const uint8_t* record, int length, int fastSteps) {
  ThePage().BeginPlay(record, length, fastSteps != 0);
}

// A watched session: the player's record is out of reach, a new record stays in memory.
EMSCRIPTEN_KEEPALIVE int qk_begin_watch(const char* text, int length, const char* name, int fastSteps) {
  return ThePage().BeginWatch(std::string(text, static_cast<size_t>(length)), name, fastSteps != 0) ? 0 : 1;
}

// Every frame due at now (the page's clock), then the picture composed. A frame may wait
// (the name dialog, the pause after a game), handing the thread back to the browser.
EMSCRIPTEN_KEEPALIVE int qk_advance(double now) {
  Page& page = ThePage();
  if (!page.Running()) return page.SessionFlags(0);
  return page.SessionFlags(page.session->pacer.Advance(page.system.MillisecondsAt(now)));
}

// Input has come (a key or a button going down, the Start button) and the keys are changed:
// when no frame has read for a step, the next frame runs now and the grid is laid from it.
// Else the frames due run, as qk_advance runs them.
EMSCRIPTEN_KEEPALIVE int qk_answer(double now) {
  Page& page = ThePage();
  if (!page.Running()) return page.SessionFlags(0);
  page.session->pacer.AnswerInput(page.system.MillisecondsAt(now));
  return page.SessionFlags(page.session->pacer.Advance(page.system.MillisecondsAt(now)));
}

// When qk_advance is next due: with nothing held down, the first frame whose picture changes.
EMSCRIPTEN_KEEPALIVE double qk_next_wake() {
  Page& page = ThePage();
  // In the page's own clock, which does not wrap as the core's 32-bit milliseconds do.
  const double now = emscripten_get_now();
  if (page.session == nullptr) return now;
  return now + static_cast<int32_t>(page.session->pacer.NextWake() - page.system.MillisecondsAt(now));
}

// The page was hidden, and no frame ran: the next is due now.
EMSCRIPTEN_KEEPALIVE void qk_resume(double now) {
  Page& page = ThePage();
  if (page.session != nullptr) page.session->pacer.Restart(page.system.MillisecondsAt(now));
}

// As fast as the page can: count frames one after the other, no clock.
EMSCRIPTEN_KEEPALIVE int qk_run_frames(int count) {
  Page& page = ThePage();
  int flags = 0;
  for (int i = 0; i < count && page.Running(); ++i) flags |= page.session->RunFrame(false);
  return page.SessionFlags(flags);
}

EMSCRIPTEN_KEEPALIVE void qk_set_tracing(int on) { ThePage().SetTracing(on != 0); }

// The trace lines of the frames run since the last take.
EMSCRIPTEN_KEEPALIVE const char* qk_take_trace() { return ThePage().TakeTrace().c_str(); }

// The picture last drawn, rasterised: where its RGBA pixels are, the first row that changed
// and how many did.
EMSCRIPTEN_KEEPALIVE const int32_t* qk_render() { return ThePage().output.Rasterise(); }

EMSCRIPTEN_KEEPALIVE void qk_start_command() {
  Page& page = ThePage();
  if (page.Running()) page.session->StartCommand();
}

EMSCRIPTEN_KEEPALIVE int qk_state() {
  Page& page = ThePage();
  return page.session != nullptr ? page.session->world.game.state : 0;
}

// The session so far in the recording format.
EMSCRIPTEN_KEEPALIVE const char* qk_recording() { return ThePage().Recording().c_str(); }

// The played session's recording carries name[0, length) (UTF-8) as its player's from here
// on; 0 when there is no played session or the name rule refuses the name.
EMSCRIPTEN_KEEPALIVE int qk_name_player(const char* name, int length) {
  Page& page = ThePage();
  if (page.session == nullptr || page.session->recordedPlay() == nullptr) return 0;
  return page.session->recordedPlay()->NamePlayer(std::string(name, static_cast<size_t>(length))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qk_recording_length() { return static_cast<int>(ThePage().lastRecording().size()); }

EMSCRIPTEN_KEEPALIVE const char* qk_message() { return ThePage().message.c_str(); }

}  // extern "C"

int main() { return 0; }
