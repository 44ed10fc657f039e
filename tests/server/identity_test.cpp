// The table's replay of a submission: a game's identity is what happened in it, and the frame
// cap counts frames exactly as the replay runs them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "server/game_verifier.h"

namespace {

// Feeds edited copies of one recorded session to VerifyRecording and checks the identity, frame
// count and error that come back. The edits are regular expressions over the recording's text, and
// one that finds no match leaves the text unchanged, so the patterns and the recording have to
// change together.
std::string RecordedSession() {
  std::ifstream file(QK_SOURCE_DIR "/tests/replay/recorded_session.keys");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Edits the first match only. The pattern is a regular expression, so a run's star is escaped
// there but stands plain in the replacement.
std::string Replace(const std::string& text, const std::string& pattern, const std::string& with) {
  return std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
}

// Matches do not overlap: a pattern with a newline at both ends takes the newline that a following
// equal line would need for its own match.
std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& with) {
  return std::regex_replace(text, std::regex(pattern), with);
}

std::string IdentityOf(const std::string& text) {
  const Verification verification = VerifyRecording(text, 500000);
  EXPECT_EQ(verification.error, "");
  const VerifiedGame* best = BestGame(verification);
  EXPECT_NE(best, nullptr) << "no game finished";
  // The expectations above do not end the function, so a missing game still needs a value here.
  return best != nullptr ? best->identity : "";
}

TEST(GameIdentity, CopiesAreTheSameGameAndOtherPlayIsNot) {
  const std::string session = RecordedSession();
  const std::string original = IdentityOf(session);
  // Stops the test when the session gave no identity; otherwise two empty strings would pass as
  // the same game.
  ASSERT_EQ(original.size(), 64u);
  struct Case {
    const char* what;
    std::string text;
    bool same;
  };
  // The last case makes the same record and dialog edits as the fourth, which must keep the
  // identity, so its difference can come only from the one move, 203 turned into 205.
  const Case cases[] = {
      {"a key the game never reads, on an idle line", Replace(session, "\n\\*18\n", "\n*18 30\n"), true},
      {"the keypad's arrows for the arrows",
       ReplaceAll(ReplaceAll(session, "\n203\n", "\n75\n"), "\n205\n", "\n77\n"), true},
      {"title frames before the game", Replace(session, "\n59\n", "\n*40\n59\n"), true},
      {"another record, so no dialog", Replace(Replace(session, "score=100 ", "score=99999 "), "# dialog [^\n]*\n", ""),
       true},
      {"the dialog answered with another name", Replace(session, "save:Kavo", "save:Thief"), true},
      {"one move the other way",
       Replace(Replace(Replace(session, "score=100 ", "score=99999 "), "# dialog [^\n]*\n", ""), "\n203\n", "\n205\n"),
       false},
  };
  for (const Case& game : cases) {
    EXPECT_EQ(IdentityOf(game.text) == original, game.same) << game.what;
  }
}

TEST(FrameCap, CountsEveryRunAsTheReplayRunsIt) {
  // Up to the title after the game: past it the session's Escape closes, and frames read
  // after a close are counted but never run.
  std::string session = RecordedSession();
  // The 4 is the length of the marker with its newline, so that line stays in the text.
  session = session.substr(0, session.find("*41\n") + 4);
  // The inner find ends the first line and the outer one the second, so the header is the first
  // two lines with their newlines.
  const std::string header = session.substr(0, session.find('\n', session.find('\n') + 1) + 1);
  // Measured, not written in, so the cases at the cap's edge follow the recording's length.
  const long long sessionFrames = VerifyRecording(session, 500000).frames;
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // a part of the error; null for none
    long long frames;   // replayed
  };
  // For a session of 9000 frames, 491000 idle title frames make exactly 500000, which is accepted,
  // and 491001 are refused. Two runs of 300000 each pass alone but make 600000 together.
  const Case cases[] = {
      {"a run", header + "*600000\n", "more than 500000 frames", 0},
      {"a run after a blank", header + " *600000\n", "more than 500000 frames", 0},
      {"a run after a tab", header + "\t*600000\n", "more than 500000 frames", 0},
      {"runs under the cap one by one, past it together", header + " *300000\n\t*300000\n", "more than 500000", 0},
      {"a signed run", header + "*+600000\n", "bad repeat count", 0},
      {"a signed scan code", header + "+57\n", "bad scan code", 0},
      {"a run's star alone", header + "* 600000\n", "bad repeat count", 0},
      {"blanks and tabs before runs, counted", Replace(session, "\n\\*18\n", "\n \t*18\n"), nullptr, sessionFrames},
      {"idle title before the game, to the cap", Replace(session, "\n59\n", "\n *" + std::to_string(500000 - sessionFrames) + "\n59\n"),
       nullptr, 500000},
      {"one frame past the cap", Replace(session, "\n59\n", "\n *" + std::to_string(500001 - sessionFrames) + "\n59\n"),
       "more than 500000", 0},
  };
  for (const Case& run : cases) {
    const Verification verification = VerifyRecording(run.text, 500000);
    if (run.error == nullptr) {
      EXPECT_EQ(verification.error, "") << run.what;
      EXPECT_EQ(verification.frames, run.frames) << run.what;
    } else {
      EXPECT_NE(verification.error.find(run.error), std::string::npos) << run.what << ": " << verification.error;
      // The cap and the syntax are checked before the first frame runs, so a refused recording
      // reports 0 frames.
      EXPECT_EQ(verification.frames, run.frames) << run.what << ": nothing replayed before the refusal";
    }
  }
}

TEST(Replay, StopsBetweenFramesWhenAsked) {
  int asked = 0;
  // The callback says yes ten times and no on the eleventh call; 10 frames therefore mean it is
  // asked once before each frame.
  const Verification verification = VerifyRecording(RecordedSession(), 500000, [&asked] { return ++asked <= 10; });
  EXPECT_TRUE(verification.stopped);
  EXPECT_EQ(verification.frames, 10);
  EXPECT_TRUE(verification.games.empty());
}

}  // namespace
