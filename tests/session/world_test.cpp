// A world is a value: replays of one recording on worlds of their own, on two threads at
// once, give the traces and pictures of one alone and of the program's own frame update; a
// copy stepped and composed leaves the original as it was; composing changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/layout.h"
#include "game/trace_line.h"
#include "game/world.h"
#include "tests/game/test_system.h"
#include "presentation/composition.h"
#include "recording/world_replay.h"
#include "session/session.h"
#include "tests/game/no_system.h"

#ifndef QK_REPLAY_DIR
#error "QK_REPLAY_DIR names the folder of the recorded games"
#endif

namespace {

// One frame as text. Equality covers both the trace and the picture, so comparing two vectors of
// frames compares whole replays, their lengths included.
struct Frame {
  std::string trace;
  std::string picture;
  bool operator==(const Frame& other) const { return trace == other.trace && picture == other.picture; }
};

// Composes into a fresh picture each time, so the text depends on the world's game and counters
// and on no earlier frame.
std::string Picture(const World& world) {
  FramePicture picture;
  ComposeFrame(world.game, world.counters, picture);
  return picture.Describe();
}

// Binary mode keeps the recording's line ends as they are. A file that cannot be opened gives an
// empty string, not an error here.
std::string ReadGame(const char* name) {
  std::ifstream file(std::string(QK_REPLAY_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const DialogAnswer saveKavo{1, "Kavo"};

// A bare key input starts from an empty record; chain_to_record beats it, so its dialog
// needs an answer, which a recording carries itself.
struct RecordedGame {
  const char* file;
  // Null where the game needs no answer from outside the recording.
  const DialogAnswer* unanswered;
};
const RecordedGame games[] = {{"chain_to_record.keys", &saveKavo}, {"recorded_session.keys", nullptr},
                      {"level_up.keys", nullptr}};

// Runs on two threads at once in the first test: the replay and its frames are locals, and the
// text is only read. The error check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
std::vector<Frame> ReplayAlone(const std::string& text, const DialogAnswer* unanswered) {
  WorldReplay replay(text, unanswered);
  std::vector<Frame> frames;
  while (replay.Step()) frames.push_back({TraceLine(replay.world().game, replay.frame()), Picture(replay.world())});
  EXPECT_EQ(replay.error(), "");
  return frames;
}

// The program's path: a session, as the program, the page and the replay tool hold one,
// with its player and a test's system, on a display that takes every frame.
uint32_t clock = 0;
uint32_t Clock() { return clock; }
// Moves the clock instead of waiting, so a session that sleeps finds its time passed at once. The
// clock is not reset between games; it simply runs on.
void Sleep(uint32_t duration) { clock += duration; }
std::FILE* NoFile(const char*) { return nullptr; }
bool closed = false;
void NoteClose(WindowHandle) { closed = true; }

std::vector<Frame> ReplayInTheProgram(const std::string& text, const DialogAnswer* unanswered) {
  TestSystem system;
  system.milliseconds = Clock;
  system.sleepMilliseconds = Sleep;
  system.openForWriting = NoFile;
  system.requestClose = NoteClose;
  // The game before this one may have left the flag set, and then the loop below would run no
  // frame.
  closed = false;
  std::istringstream in(text);
  RecordingReader reader(in);
  reader.ReadHeader();
  std::vector<Frame> frames;
  TakesEveryPicture output;
  Session session(output, system, nullptr, nullptr);
  session.picture.drawEveryFrame = true;
  session.Replay(reader, unanswered);
  session.Begin();
  // The flag is tested first, so no frame runs after one that asked for the close; that frame
  // itself is still kept if RunFrame did not return 0.
  while (!closed && session.RunFrame(false) != 0) {
    // framesRun stands where ReplayAlone passes replay.frame(), so both traces must number their
    // frames alike. The picture is the one the session shows, not one composed here.
    frames.push_back({TraceLine(session.world.game, session.framesRun), session.picture.shown().Describe()});
  }
  EXPECT_EQ(session.replayPlayer()->error(), "");
  return frames;
}

}  // namespace

TEST(WorldTest, TwoWorldsOnTwoThreadsReplayAsOneAloneAndAsTheProgram) {
  for (const RecordedGame& g : games) {
    SCOPED_TRACE(g.file);
    const std::string text = ReadGame(g.file);
    const std::vector<Frame> alone = ReplayAlone(text, g.unanswered);
    // Without this, replays that all stopped early in the same way would compare equal and prove
    // nothing.
    ASSERT_GT(alone.size(), 100u);
    const std::vector<Frame> program = ReplayInTheProgram(text, g.unanswered);
    ASSERT_EQ(alone.size(), program.size());
    for (size_t i = 0; i < alone.size(); ++i) {
      // ASSERT stops at the first frame that differs, since the frames after it would most likely
      // differ too.
      ASSERT_EQ(alone[i].trace, program[i].trace) << "the world's step is the program's frame";
      ASSERT_EQ(alone[i].picture, program[i].picture) << "the world's step is the program's frame " << i + 1;
    }

    // Each vector is written by one thread and read only after both joins, so the test needs no
    // lock.
    std::vector<Frame> first;
    std::vector<Frame> second;
    std::thread one([&] { first = ReplayAlone(text, g.unanswered); });
    std::thread two([&] { second = ReplayAlone(text, g.unanswered); });
    one.join();
    two.join();
    EXPECT_TRUE(first == alone);
    EXPECT_TRUE(second == alone);
  }
}

TEST(WorldTest, ACopySteppedAndComposedLeavesTheOriginalAsItWas) {
  const std::string text = ReadGame("level_up.keys");
  // The reference: the same recording replayed with no copies taken along the way.
  const std::vector<Frame> alone = ReplayAlone(text, nullptr);
  WorldReplay replay(text);
  static const uint8_t noKeys[256] = {};
  NoSystem system;
  for (size_t frame = 0; replay.Step(); ++frame) {
    const std::string before = Picture(replay.world());
    EXPECT_EQ(before, Picture(replay.world())) << "frame " << frame + 1 << " composed twice";
    // Copies are taken at indices 0, 97, 194 and so on; the frames between are only composed
    // twice.
    if (frame % 97 != 0) continue;
    World copy(replay.world());
    for (int i = 0; i < 60; ++i) {
      // The copy gets its own keyboard state before each step, so for 60 frames it goes its own
      // way while the replay stands still.
      copy.keyboard.UpdateFromSnapshot(noKeys);
      copy.Step(system);
      Picture(copy);
    }
    ASSERT_EQ(Picture(replay.world()), before) << "frame " << frame + 1;
    // The replay counts frames from 1 and the vector from 0: after the first step frame() is 1 and
    // the matching trace is alone[0].
    ASSERT_EQ(TraceLine(replay.world().game, replay.frame()), alone[frame].trace) << "frame " << frame + 1;
  }
  EXPECT_EQ(replay.frame(), static_cast<int>(alone.size()));
}

TEST(WorldTest, AReplayReportsTheDialogsAnswersAndAnInvalidRecording) {
  WorldReplay replay(ReadGame("recorded_session.keys"));
  std::vector<std::string> answers;
  while (replay.Step()) {
    // The answer is looked at after each step, and the exact list below means that one frame of
    // the whole recording reports one.
    if (replay.dialogAnswer() != nullptr) {
      answers.push_back(std::to_string(replay.dialogAnswer()->result) + ":" + replay.dialogAnswer()->name);
    }
  }
  EXPECT_EQ(replay.error(), "");
  EXPECT_EQ(answers, std::vector<std::string>{"1:Kavo"});
  EXPECT_GT(replay.world().game.bestRecord.score, 100);

  // The game that needs saveKavo above, now without it: Step returns false at the dialog and the
  // reason is left in error().
  WorldReplay unanswered(ReadGame("chain_to_record.keys"));
  while (unanswered.Step()) {
  }
  EXPECT_NE(unanswered.error().find("does not answer it"), std::string::npos) << unanswered.error();
}
