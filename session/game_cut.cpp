#include "session/game_cut.h"

#include <sstream>

#include "game/frame_input.h"
#include "game/game.h"
#include "game/layout.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "recording/recording_player.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"

namespace {

struct Cut {
  int first;  // the first frame in it, counted from 0
  int last;
  HighScoreRecord best;
};

// A clock that moves only when slept on: the pause after a game passes at once.
uint32_t now = 0;
uint32_t Now() { return now; }
void Sleep(uint32_t duration) { now += duration; }
void NoClose(WindowHandle) {}
int NoMessage(WindowHandle, const char*, const char*, unsigned) { return 1; }
std::FILE* NoFile(const char*) { return nullptr; }
bool NoReplace(const char*, const char*) { return false; }

bool KeysAtRest() {
  for (int key = 0; key < 256; ++key) {
    if (keyboard->GetState(key) != Up) return false;
  }
  return true;
}

// The session played through the rules on a game of its own, out of reach of the player's
// record, clock and window, with the program's globals put back afterwards.
bool FindLastGame(const std::string& session, Cut* cut) {
  ScopedPlatform scope;
  platform.milliseconds = Now;
  platform.sleepMilliseconds = Sleep;
  platform.requestClose = NoClose;
  platform.showMessageBox = NoMessage;
  platform.openForReading = NoFile;
  platform.createNewFile = NoFile;
  platform.openForWriting = NoFile;
  platform.replaceFile = NoReplace;
  Game* const ownersGame = game;
  Keyboard* const ownersKeyboard = keyboard;
  FrameInput* const ownersInput = frameInput;
  const HighScoreRecord ownersBest = bestRecord;
  const int ownersFallCounter = fallCounter;
  const int ownersClearTick = clearTick;

  std::istringstream stream(session);
  RecordingReader reader(stream);
  bool found = false;
  if (reader.ReadHeader() && reader.isRecording()) {
    keyboard = new Keyboard(nullptr, nullptr);
    game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
    fallCounter = 0;
    clearTick = 0;
    RecordingPlayer player(reader, nullptr);
    player.Begin();
    frameInput = &player;
    const Cut whole{0, 0, bestRecord};
    Cut rest = whole;  // where a cut of the next game may begin
    Cut current = whole;
    for (int frame = 0;; ++frame) {
      const GameState before = game->state;
      const int clearTickBefore = clearTick;
      if (!MoveSprite()) break;
      const GameState after = game->state;
      if (before == Title && after != Title) current = clearTickBefore == 0 ? rest : whole;
      if (before == GameOver && after == Title) {
        *cut = Cut{current.first, frame, current.best};
        found = true;
      }
      if (after != Title) {
        rest = whole;
      } else if (KeysAtRest()) {
        rest = Cut{frame + 1, 0, bestRecord};
      }
    }
    found = found && player.error().empty();
    frameInput = nullptr;
    delete game;
    delete keyboard;
  }
  game = ownersGame;
  keyboard = ownersKeyboard;
  frameInput = ownersInput;
  bestRecord = ownersBest;
  fallCounter = ownersFallCounter;
  clearTick = ownersClearTick;
  return found;
}

}  // namespace

bool CutLastGame(const std::string& session, std::string* cutGame) {
  Cut cut{};
  if (!FindLastGame(session, &cut)) return false;
  std::istringstream stream(session);
  RecordingReader reader(stream);
  reader.ReadHeader();
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.WriteHeader(cut.best);
  RecordedFrame frame;
  for (int index = 0; index <= cut.last && reader.NextFrame(&frame); ++index) {
    if (index < cut.first) continue;
    if (frame.startCommand) writer.AddStartCommand();
    if (frame.keysRead) {
      writer.AddFrame(frame.snapshot);
    } else {
      writer.AddUnreadFrame();
    }
    if (frame.answersDialog) writer.AddDialogAnswer(frame.dialog);
  }
  writer.Flush();
  *cutGame = out.str();
  return true;
}
