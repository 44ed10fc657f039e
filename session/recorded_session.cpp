#include "session/recorded_session.h"

#include <utility>

#include "game/game.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "recording/watch_rule.h"

bool CheckRecording(const std::string& name, const std::string& text, std::string* error) {
  std::string lineError;
  switch (CheckWatchable(text, &lineError)) {
    case WatchVerdict::watchable: return true;
    case WatchVerdict::notARecording:
      *error = "\"" + name + "\" is not a recording: its first line is not \"" + RecordingFormatLine + "\".";
      return false;
    case WatchVerdict::malformed: break;
  }
  *error = "\"" + name + "\" is not a valid recording.\n" + lineError;
  return false;
}

RecordedPlay::RecordedPlay(std::ostream& out) : writer(out), recorder(writer) {}

void RecordedPlay::Begin(const Game& game) { recorder.Begin(game); }

bool RecordedPlay::Flush() { return writer.Flush(); }

WatchedRecording::WatchedRecording(const std::string& text, uint32_t closeAfterEnd, WatchReport report,
                                   System& system)
    : withoutRecordFile(system),
      stream(text),
      reader(stream),
      player(reader, nullptr),
      window(nullptr),
      closeAfterEnd(closeAfterEnd),
      report(std::move(report)),
      ended(false),
      endTime(0),
      closeRequested(false),
      failed(false) {
  reader.ReadHeader();
}

void WatchedRecording::Begin(Game& game) {
  window = game.window;
  player.Begin(game);
}

bool WatchedRecording::UpdateKeyboard(World& world, System& system) {
  // The recording's keys replace the snapshot read here before any state moves.
  if (world.keyboard.ReadDevice(system) && world.keyboard.IsKeyDown(DIK_ESCAPE)) {
    RequestClose();
    return false;
  }
  if (!ended) {
    if (player.UpdateKeyboard(world, system)) return true;
    ended = true;
    endTime = system.Milliseconds();
    CheckPlayer();
  }
  if (closeAfterEnd != 0 && system.Milliseconds() - endTime >= closeAfterEnd) RequestClose();
  return false;
}

void WatchedRecording::FrameStepped(const Game& game) {
  player.FrameStepped(game);
  CheckPlayer();
}

void WatchedRecording::RequestClose() {
  if (closeRequested) return;
  closeRequested = true;
  withoutRecordFile.RequestClose(window);
}

void WatchedRecording::CheckPlayer() {
  const std::string why = player.error();
  if (failed || why.empty()) return;
  failed = true;
  if (report != nullptr) report(why);
  RequestClose();
}
