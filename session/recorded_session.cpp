/*
 * Checks a recording's text, writes a played session down, and plays a recording back as the
 * frames' input. While watching, UpdateKeyboard looks for Escape first, then lets the player
 * supply the frame's keys. Once the player returns false, later calls only wait for the closing
 * time. Escape, that wait and a player's error all end in RequestClose.
 */
#include "session/recorded_session.h"

#include "game/game.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "recording/watch_rule.h"

namespace {

std::FILE* NoFile(const char*) { return nullptr; }
bool NoReplace(const char*, const char*) { return false; }

}  // namespace

bool CheckRecording(const std::string& name, const std::string& text, std::string* error) {
  std::string lineError;
  switch (CheckWatchable(text, &lineError)) {
    case WatchVerdict::watchable: return true;
    case WatchVerdict::notARecording:
      *error = "\"" + name + "\" is not a recording: its first line is not \"" + RecordingFormatLine + "\".";
      return false;
    // Leaves the switch for the message below, the only one that uses lineError.
    case WatchVerdict::malformed: break;
  }
  *error = "\"" + name + "\" is not a valid recording.\n" + lineError;
  return false;
}

// The recorder is handed writer, so writer must be declared before it.
RecordedPlay::RecordedPlay(std::ostream& out) : writer(out), recorder(writer) {}

void RecordedPlay::Begin(const Game& game) { recorder.Begin(game); }

bool RecordedPlay::Flush() { return writer.Flush(); }

WatchedRecording::WatchedRecording(const std::string& text, uint32_t closeAfterEnd,
                                   void (*report)(const std::string& why))
    : platformScope(),
      stream(text),
      reader(stream),
      player(reader, nullptr),
      window(nullptr),
      closeAfterEnd(closeAfterEnd),
      report(report),
      ended(false),
      endTime(0),
      closeRequested(false),
      failed(false) {
  // The header is consumed here, so Begin and the frames after it find the reader already past it.
  reader.ReadHeader();
  platform.openForReading = NoFile;
  platform.createNewFile = NoFile;
  platform.openForWriting = NoFile;
  platform.replaceFile = NoReplace;
}

void WatchedRecording::Begin(Game& game) {
  window = game.window;
  player.Begin(game);
}

bool WatchedRecording::UpdateKeyboard(World& world) {
  // The recording's keys replace the snapshot read here before any state moves.
  if (world.keyboard.ReadDevice() && world.keyboard.IsKeyDown(DIK_ESCAPE)) {
    RequestClose();
    return false;
  }
  if (!ended) {
    if (player.UpdateKeyboard(world)) return true;
    // Set once, so the player is not asked for keys again and endTime stays fixed.
    ended = true;
    endTime = platform.milliseconds();
    CheckPlayer();
  }
  // With closeAfterEnd 3000 and endTime 10000, the first call at 13000 or later asks to close.
  if (closeAfterEnd != 0 && platform.milliseconds() - endTime >= closeAfterEnd) RequestClose();
  return false;
}

void WatchedRecording::FrameStepped(const Game& game) {
  player.FrameStepped(game);
  CheckPlayer();
}

void WatchedRecording::RequestClose() {
  // UpdateKeyboard comes back here on each call after the wait is over; the window is asked once.
  if (closeRequested) return;
  closeRequested = true;
  platform.requestClose(window);
}

void WatchedRecording::CheckPlayer() {
  const std::string why = player.error();
  // An error that persists is reported only the first time.
  if (failed || why.empty()) return;
  failed = true;
  if (report != nullptr) report(why);
  RequestClose();
}
