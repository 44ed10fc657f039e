// A session recorded through the program's frame update plays back through the same update
// to the same state at every frame: the keys, the keyboard reads that failed, the menu's
// start command and the name dialog's answer are all in the recording.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame_input.h"
#include "game/layout.h"
#include "recording/recording_player.h"
#include "recording/session_recorder.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"
#include "tests/game/game_fixture.h"

namespace {

// The recorded game of the replay tests, copied beside the test: a chain, a new record.
constexpr const char* chainToRecord = "chain_to_record.keys";

struct ScriptStep {
  bool startCommand;      // the menu's start command instead of a frame
  bool read;              // the device read succeeds
  uint8_t snapshot[256];
};

ScriptStep Step(std::initializer_list<int> keys, bool read = true) {
  ScriptStep step{false, read, {}};
  for (int key : keys) step.snapshot[key] = 0x80;
  return step;
}

// The device keyboard, as a script.
class ScriptedRecorder : public SessionRecorder {
 public:
  using SessionRecorder::SessionRecorder;
  const ScriptStep* step = nullptr;

 protected:
  bool ReadKeyboard(Keyboard& keyboard, System&) override {
    std::memcpy(keyboard.snapshot, step->snapshot, sizeof step->snapshot);
    return step->read;
  }
};

std::string Hex(const void* bytes, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(bytes)[i]);
    out += digits;
  }
  return out;
}

// Everything the rules keep between frames, and the best record byte for byte.
std::string StateLine(const World& world) {
  const Game* game = &world.game;
  const Keyboard* keyboard = &world.keyboard;
  std::ostringstream out;
  out << game->state << ' ' << game->level << ' ' << game->score << ' ' << game->maxChain << ' ' << game->chain
      << ' ' << game->clearPhase << ' ' << game->dropPhase << ' ' << game->dropTargetRow << ' '
      << game->dropOffsetY << ' ' << game->fallInterval << ' ' << game->levelTimer << ' ' << game->fallCounter << ' '
      << game->clearTick << ' ';
  for (int row = 0; row < Board::Rows(); ++row) {
    for (int column = 0; column < Board::Columns(); ++column) out << game->board->GetCell(column, row);
  }
  for (const Piece* which : {game->piece, game->nextPiece}) {
    out << ' ';
    for (int i = 0; which != nullptr && i < 3; ++i) {
      out << which->GetColor(i) << ':' << which->GetColumn(i) << ':' << which->GetRow(i) << ',';
    }
  }
  for (int key = 0; key < 256; ++key) {
    if (keyboard->GetState(key) != Up) out << " k" << key << '=' << keyboard->GetState(key) << '/' << keyboard->GetHoldCount(key);
  }
  out << ' ' << Hex(&game->bestRecord, sizeof game->bestRecord);
  return out.str();
}

int FramesIn(const std::string& text) {
  std::istringstream in(text);
  RecordingReader reader(in);
  RecordedFrame frame;
  int frames = 0;
  while (reader.NextFrame(&frame)) ++frames;
  EXPECT_EQ(reader.error(), "");
  return frames;
}

std::vector<ScriptStep> ChainToRecord() {
  std::ifstream file(chainToRecord, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << chainToRecord;
  RecordingReader reader(file);
  RecordedFrame frame;
  std::vector<ScriptStep> steps;
  while (reader.NextFrame(&frame)) {
    ScriptStep step{false, true, {}};
    std::memcpy(step.snapshot, frame.snapshot, sizeof step.snapshot);
    steps.push_back(step);
  }
  return steps;
}

class RecordingPlayTest : public GameFixture {
 protected:
  // The program as it starts again.
  void Restart() { NewWorld(); }
};

TEST_F(RecordingPlayTest, ARecordedSessionPlaysBackToTheSameStateAtEveryFrame) {
  // A title frame whose read fails; the menu's start; Right pressed and then a failed read,
  // which leaves it Pressed, so it fires again; Escape abandons the game. Then a whole game
  // with a chain and a new record, saved under a name, and Escape on the title closes.
  std::vector<ScriptStep> script = {Step({}), Step({59}, false), Step({}), ScriptStep{true, true, {}},
                                    Step({}), Step({205}), Step({205}, false), Step({}, false), Step({}),
                                    Step({1}), Step({})};
  for (const ScriptStep& step : ChainToRecord()) script.push_back(step);

  std::memcpy(game->bestRecord.name, "Old\0left over\xff", 14);
  game->bestRecord.level = 1;
  game->bestRecord.score = 100;
  game->bestRecord.maxChain = 1;
  fakeSystem.dialogResult = 1;
  fakeSystem.dialogName = "Kavo";

  std::ostringstream out;
  RecordingWriter writer(out);
  ScriptedRecorder recorder(writer);
  recorder.Begin(*game);
  std::vector<std::string> states;
  int gamesEnded = 0;
  for (const ScriptStep& step : script) {
    if (fakeSystem.closeRequests > 0) break;
    if (step.startCommand) {
      OnStartCommand(*game, &recorder);
      continue;
    }
    recorder.step = &step;
    const GameState before = game->state;
    ASSERT_TRUE(MoveSprite(*world, &recorder, system));
    states.push_back(StateLine(*world));
    if (before != Title && game->state == Title) {
      ++gamesEnded;
      EXPECT_EQ(FramesIn(out.str()), static_cast<int>(states.size())) << "the ended game is in the file";
    }
  }
  ASSERT_TRUE(writer.Flush());
  EXPECT_EQ(gamesEnded, 2);
  EXPECT_EQ(fakeSystem.dialogCalls, 1);
  EXPECT_EQ(game->bestRecord.score, 360) << "the game beat the record";
  const std::string text = out.str();
  EXPECT_NE(text.find("\n# start\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n# dialog save:Kavo\n"), std::string::npos) << text;

  Restart();
  std::istringstream in(text);
  RecordingReader reader(in);
  ASSERT_TRUE(reader.ReadHeader());
  RecordingPlayer player(reader, nullptr);
  player.Begin(*game);
  size_t frame = 0;
  while (MoveSprite(*world, &player, system)) {
    ASSERT_LT(frame, states.size());
    ASSERT_EQ(StateLine(*world), states[frame]) << "frame " << frame + 1;
    ++frame;
  }
  EXPECT_EQ(frame, states.size());
  EXPECT_EQ(player.error(), "");
  EXPECT_EQ(fakeSystem.dialogCalls, 1) << "the recording answered the dialog";
}

TEST_F(RecordingPlayTest, ADialogAnswerThatDoesNotMatchTheGameStopsThePlay) {
  std::ifstream file(chainToRecord, std::ios::binary);
  std::ostringstream recorded;
  recorded << file.rdbuf();
  const std::string header =
      "# quorlenix-kavo recording 1\n"
      "# best level=0 score=0 chain=0 name=000000000000000000000000000000000000000000000000\n";
  const DialogAnswer cancel{0, ""};
  const struct {
    const char* name;
    std::string text;
    const DialogAnswer* unanswered;
    int frames;
    std::string error;
  } cases[] = {
      {"an answer in a frame without a dialog", header + "59\n# dialog cancel\n", nullptr, 1,
       "line 4: a dialog answer, but frame 1 (line 3) showed no name dialog"},
      // The game over is handled in frame 240, inside the run of 60 frames on line 56 of the game.
      {"a dialog without an answer", header + recorded.str(), nullptr, 240,
       "line 58: frame 240 shows the name dialog, and the recording does not answer it"},
      {"a dialog without an answer, answered by the fallback", header + recorded.str(), &cancel, 282, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fakeSystem.closeRequests = 0;
    std::istringstream in(c.text);
    RecordingReader reader(in);
    ASSERT_TRUE(reader.ReadHeader());
    RecordingPlayer player(reader, c.unanswered);
    player.Begin(*game);
    int frames = 0;
    while (fakeSystem.closeRequests == 0 && MoveSprite(*world, &player, system)) ++frames;
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(player.error(), c.error);
    EXPECT_EQ(game->bestRecord.score, 0) << "no answer saves";
  }
}

}  // namespace
