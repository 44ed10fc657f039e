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
#include "platform/platform.h"
#include "session/pacing.h"
#include "session/recorded_session.h"
#include "session/session.h"
#include "web/page_api.h"
#include "web/page_keys.h"
#include "web/page_picture.h"
#include "web/page_platform.h"

namespace {

bool tracing = false;
std::string message;
std::string traceText;
std::string takenTrace;
std::string recordingText;

static_assert(int{FrameRan} == int{SessionFrameRan} && int{PictureChanged} == int{SessionPictureDrawn},
              "the page's flags of a frame are the session's");

PageOutput pageOutput;
// Live play is written down here as it goes, so that it can be saved.
std::ostringstream playText;
// The module's one session, played or watched; a watched recording's end is the page's to show.
std::unique_ptr<Session> session;

bool Running() { return session != nullptr && !PageCloseRequested(); }

void MakeSession() {
  LoadPageSprites();
  // An earlier session hands on what it recorded as it ends; the new one records afresh.
  session.reset();
  playText.str("");
  playText.clear();
  session = std::make_unique<Session>(pageOutput, nullptr, nullptr);
  session->world.keyboard.Open();
  if (tracing) session->trace = &traceText;
}

// What the frames that ran leave for the page to do.
int SessionFlags(int flags) {
  // The name typed in the dialog is the player's from then on, written before the page can
  // take the recording, so that the game it ended keeps it when it is cut out.
  const std::string typed = TakeTypedName();
  if (!typed.empty() && session != nullptr && session->recordedPlay() != nullptr) {
    session->recordedPlay()->NamePlayer(typed);
  }
  const WatchedRecording* watch = session != nullptr ? session->watchedRecording() : nullptr;
  if (watch != nullptr) {
    const std::string error = watch->error();
    if (!error.empty()) {
      message = "The recording cannot be watched to its end:\n" + error;
      flags |= WatchFailed;
      RequestPageClose();
    } else if (watch->hasEnded() && !PageCloseRequested()) {
      flags |= WatchEnded;
    }
  }
  if (PageCloseRequested()) flags |= CloseRequested;
  return flags;
}

void BeginFrames() {
  session->Begin();
  session->pacer.Restart(platform.milliseconds());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_down() { return pageKeysDown; }

EMSCRIPTEN_KEEPALIVE uint8_t* qk_keys_tapped() { return pageKeysTapped; }

EMSCRIPTEN_KEEPALIVE int qk_set_glyphs(const uint8_t* atlas, int length) { return LoadPageGlyphs(atlas, length) ? 1 : 0; }


// A played session from the record the page kept (length -1: none kept yet).
EMSCRIPTEN_KEEPALIVE void qk_begin_play(const uint8_t* record, int length, int fastSteps) {
  SetPageFast(fastSteps != 0);
  if (length >= 0) {
    std::FILE* file = std::fopen(RecordFileName, "wb");
    if (file != nullptr) {
      std::fwrite(record, 1, static_cast<size_t>(length), file);
      std::fclose(file);
    }
  }
  MakeSession();
  session->world.game.LoadRecord();
  if (length < 0) KeepPageRecordFile();
  session->Record(playText);
  session->lookAhead = !PageFast();
  BeginFrames();
}

// A watched session: the player's record is out of reach, a new record stays in memory.
EMSCRIPTEN_KEEPALIVE int qk_begin_watch(const char* text, int length, const char* name, int fastSteps) {
  SetPageFast(fastSteps != 0);
  const std::string whole(text, static_cast<size_t>(length));
  if (!CheckRecording(name, whole, &message)) return 1;
  MakeSession();
  session->Watch(whole, 0, nullptr);
  BeginFrames();
  return 0;
}

// Every frame due at now (the page's clock), then the picture composed. A frame may wait
// (the name dialog, the pause after a game), handing the thread back to the browser.
EMSCRIPTEN_KEEPALIVE int qk_advance(double now) {
  if (!Running()) return SessionFlags(0);
  return SessionFlags(session->pacer.Advance(PageMilliseconds(now)));
}

// Input has come (a key or a button going down, the Start button) and the keys are changed:
// when no frame has read for a step, the next frame runs now and the grid is laid from it.
// Else the frames due run, as qk_advance runs them.
EMSCRIPTEN_KEEPALIVE int qk_answer(double now) {
  if (!Running()) return SessionFlags(0);
  session->pacer.AnswerInput(PageMilliseconds(now));
  return SessionFlags(session->pacer.Advance(PageMilliseconds(now)));
}

// When qk_advance is next due: with nothing held down, the first frame whose picture changes.
EMSCRIPTEN_KEEPALIVE double qk_next_wake() {
  // In the page's own clock, which does not wrap as the core's 32-bit milliseconds do.
  const double now = emscripten_get_now();
  if (session == nullptr) return now;
  return now + static_cast<int32_t>(session->pacer.NextWake() - PageMilliseconds(now));
}

// The page was hidden, and no frame ran: the next is due now.
EMSCRIPTEN_KEEPALIVE void qk_resume(double now) {
  if (session != nullptr) session->pacer.Restart(PageMilliseconds(now));
}

// As fast as the page can: count frames one after the other, no clock.
EMSCRIPTEN_KEEPALIVE int qk_run_frames(int count) {
  int flags = 0;
  for (int i = 0; i < count && Running(); ++i) flags |= session->RunFrame(false);
  return SessionFlags(flags);
}

EMSCRIPTEN_KEEPALIVE void qk_set_tracing(int on) {
  tracing = on != 0;
  if (session != nullptr) session->trace = tracing ? &traceText : nullptr;
}

// The trace lines of the frames run since the last take.
EMSCRIPTEN_KEEPALIVE const char* qk_take_trace() {
  takenTrace.swap(traceText);
  traceText.clear();
  return takenTrace.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* qk_render() {
  static const FramePicture nothing;
  return RasterisePageFrame(session != nullptr ? session->picture.shown() : nothing);
}

// The rows of the picture the last qk_render changed: the first and how many.
EMSCRIPTEN_KEEPALIVE int qk_changed_top() { return ChangedPageRows().top; }

EMSCRIPTEN_KEEPALIVE int qk_changed_rows() { return ChangedPageRows().count; }


EMSCRIPTEN_KEEPALIVE void qk_start_command() {
  if (Running()) session->StartCommand();
}

EMSCRIPTEN_KEEPALIVE int qk_state() { return session != nullptr ? session->world.game.state : 0; }

// The session so far in the recording format.
EMSCRIPTEN_KEEPALIVE const char* qk_recording() {
  recordingText.clear();
  if (session != nullptr && session->recordedPlay() != nullptr) {
    session->recordedPlay()->Flush();
    recordingText = playText.str();
  }
  return recordingText.c_str();
}

// The played session's recording carries name[0, length) (UTF-8) as its player's from here
// on; 0 when there is no played session or the name rule refuses the name.
EMSCRIPTEN_KEEPALIVE int qk_name_player(const char* name, int length) {
  if (session == nullptr || session->recordedPlay() == nullptr) return 0;
  return session->recordedPlay()->NamePlayer(std::string(name, static_cast<size_t>(length))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qk_recording_length() { return static_cast<int>(recordingText.size()); }

EMSCRIPTEN_KEEPALIVE const char* qk_message() { return message.c_str(); }

}  // extern "C"

int main() { return 0; }
