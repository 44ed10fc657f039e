// The last finished game cut out of a session plays as it played in the session.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "recording/player_name.h"
#include "recording/recording_reader.h"
#include "tests/game/test_system.h"
#include "session/game_cut.h"
#include "tests/game/fake_system.h"
#include "tests/link/skilled_game.h"
#include "tools/replay/replay_session.h"

namespace {

// Every frame's trace line without its frame number, and without the numbers a new game
// does not reset, which each game sets again before it uses them (the chain, the hard
// drop's target row and offset): after another game they differ from a fresh program's.
std::string GameFields(const std::string& line) {
  std::istringstream words(line);
  std::string word, fields;
  for (int index = 0; words >> word; ++index) {
    if (index == 0) continue;
    fields += ' ' + (index == 5 || index == 8 || index == 9 ? std::string("_") : word);
  }
  return fields;
}

std::vector<std::string> Traces(const std::string& recording) {
  TestSystem system;
  InstallFakeSystem(system);  // the pause after a game passes at once
  std::istringstream in(recording);
  RecordingReader reader(in);
  EXPECT_TRUE(reader.ReadHeader());
  ReplaySession session(reader, DialogAnswer{0, ""}, system);
  std::vector<std::string> lines;
  while (!session.closeRequested && session.RunFrame()) {
    lines.push_back(GameFields(session.TraceLine()));
  }
  EXPECT_EQ(session.error(), "");
  return lines;
}

// Where the cut's frames lie last among the session's (games alike may come before); -1
// when nowhere.
int Place(const std::vector<std::string>& cut, const std::vector<std::string>& session) {
  for (int at = static_cast<int>(session.size() - cut.size()); at >= 0; --at) {
    if (std::equal(cut.begin(), cut.end(), session.begin() + at)) return at;
  }
  return -1;
}

TEST(GameCutTest, TheLastFinishedGamePlaysAsInTheSession) {
  for (int frames : {2500, 4000}) {
    SCOPED_TRACE(frames);
    const std::string session = QuickGamesSession(7, frames);
    std::string cut;
    ASSERT_TRUE(CutLastGame(session, &cut));
    const std::vector<std::string> sessionTraces = Traces(session);
    const std::vector<std::string> cutTraces = Traces(cut);
    ASSERT_FALSE(cutTraces.empty());
    EXPECT_LT(cut.size(), session.size());
    const int at = Place(cutTraces, sessionTraces);
    ASSERT_GE(at, 0);
    // It ends where a game over gave way to the title, and no later game did so.
    const size_t end = at + cutTraces.size();
    for (size_t i = end; i < sessionTraces.size(); ++i) {
      EXPECT_FALSE(sessionTraces[i - 1].compare(0, 3, " 5 ") == 0 && sessionTraces[i].compare(0, 3, " 1 ") == 0);
    }
    EXPECT_EQ(sessionTraces[end - 2].compare(0, 3, " 5 "), 0);
    EXPECT_EQ(sessionTraces[end - 1].compare(0, 3, " 1 "), 0);
  }
}

TEST(GameCutTest, TheCutKeepsThePlayersName) {
  const std::string session = QuickGamesSession(7, 2500);
  std::string cut;
  ASSERT_TRUE(CutLastGame(WithPlayerName(session, "Zoë") + "# player Ada\n", &cut));
  EXPECT_EQ(CarriedPlayerName(cut), "Ada");
  ASSERT_TRUE(CutLastGame(session, &cut));
  EXPECT_EQ(CarriedPlayerName(cut), "");
}

TEST(GameCutTest, ASessionWithoutAFinishedGameHasNone) {
  std::string cut;
  EXPECT_FALSE(CutLastGame(QuickGamesSession(7, 30), &cut));
  EXPECT_FALSE(CutLastGame("57\n", &cut));
  EXPECT_FALSE(CutLastGame("# quorlenix-kavo recording 1\nbad\n", &cut));
}

}  // namespace
