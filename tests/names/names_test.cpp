// A player's name: the one rule that the table and the page ask, the dialog's code page both
// ways, and the name a recording carries from its writer to whoever reads it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "recording/code_page_1252.h"
#include "recording/name_rule.h"
#include "recording/player_name.h"
#include "recording/recording_reader.h"
#include "recording/recording_writer.h"

namespace {

TEST(NamesTest, TheRuleTakesNamesAndRefusesWhatCouldDisguiseOne) {
  struct Case {
    const char* what;
    std::string name;
    std::string problem;  // empty: the name will do
  };
  const Case cases[] = {
      {"letters", "Kavo", ""},
      {"20 bytes", std::string(20, 'x'), ""},
      {"accents, 20 bytes", "Zoë Ørsted-Ñandú", ""},
      {"a four-byte emoji", "Ada \xF0\x9F\x98\x80", ""},
      {"private use", "\xEE\x80\x80", ""},
      {"empty", "", "the entry needs a name"},
      {"spaces", "   ", "the entry needs a name"},
      {"21 bytes", std::string(21, 'x'), "the name is 21 bytes long; at most 20 are entered"},
      {"a lone continuation byte", "a\x80", "the name is not valid UTF-8 text"},
      {"an overlong form", "\xC0\xAF", "the name is not valid UTF-8 text"},
      {"a surrogate", "\xED\xA0\x80", "the name is not valid UTF-8 text"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "the name is not valid UTF-8 text"},
      {"cut short", "\xE2\x82", "the name is not valid UTF-8 text"},
      {"NUL", std::string("a\0b", 3), "the name holds a control character (U+0000)"},
      {"tab", "a\tb", "the name holds a control character (U+0009)"},
      {"DEL", "a\x7F", "the name holds a control character (U+007F)"},
      {"C1", "a\xC2\x85", "the name holds a control character (U+0085)"},
      {"right-to-left override", "evil\xE2\x80\xAEgnp", "the name holds a bidirectional control (U+202E)"},
      {"left-to-right embedding", "\xE2\x80\xAA" "a", "the name holds a bidirectional control (U+202A)"},
      {"first strong isolate", "a\xE2\x81\xA8", "the name holds a bidirectional control (U+2068)"},
      {"pop directional isolate", "a\xE2\x81\xA9", "the name holds a bidirectional control (U+2069)"},
      {"right-to-left mark", "a\xE2\x80\x8F", "the name holds a bidirectional control (U+200F)"},
      {"Arabic letter mark", "a\xD8\x9C", "the name holds a bidirectional control (U+061C)"},
      {"line separator", "a\xE2\x80\xA8" "b", "the name holds a line or paragraph separator (U+2028)"},
      {"paragraph separator", "a\xE2\x80\xA9", "the name holds a line or paragraph separator (U+2029)"},
      {"unassigned in the BMP", "a\xCD\xB8", "the name holds a code point Unicode leaves unassigned (U+0378)"},
      {"a noncharacter", "\xEF\xBF\xBF", "the name holds a code point Unicode leaves unassigned (U+FFFF)"},
      {"unassigned plane", "\xF3\xA0\x80\x80" "a", "the name holds a code point Unicode leaves unassigned (U+E0000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameProblem(c.name), c.problem);
  }
}

TEST(NamesTest, TheDialogsCodePageBothWays) {
  struct Case {
    std::string ansi;
    std::string utf8;
  };
  const Case cases[] = {
      {"Kavo", "Kavo"},
      {"\x80\x8A\x9F", "\xE2\x82\xAC\xC5\xA0\xC5\xB8"},  // the euro sign, S and Y with their marks
      {"Zo\xEB", "Zo\xC3\xAB"},
      {"\xFF", "\xC3\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
  }
  // A byte 1252 leaves undefined reads as U+FFFD; the code points of those bytes write them.
  EXPECT_EQ(AnsiToUtf8("\x81"), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToAnsi("\xC2\x81"), "\x81");
  // What 1252 cannot write is '?', and so is what is not UTF-8.
  EXPECT_EQ(Utf8ToAnsi("a\xE2\x80\xAE\xF0\x9F\x98\x80\xFF"), "a???");
  // Both stop at the dialog's 20 bytes, the UTF-8 at a character's end.
  EXPECT_EQ(Utf8ToAnsi(std::string(30, 'x')), std::string(20, 'x'));
  EXPECT_EQ(AnsiToUtf8(std::string(10, 'x') + std::string(6, '\x80')), std::string(10, 'x') + "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
}

TEST(NamesTest, ARecordingCarriesTheNameItsWriterWasGiven) {
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.WriteHeader(HighScoreRecord{});
  const uint8_t none[256] = {};
  writer.AddFrame(none);
  EXPECT_TRUE(writer.AddPlayerName("Zoë"));
  writer.AddFrame(none);
  EXPECT_FALSE(writer.AddPlayerName("evil\xE2\x80\xAEgnp"));
  EXPECT_FALSE(writer.AddPlayerName(""));
  writer.Flush();
  const std::string text = out.str();
  EXPECT_EQ(CarriedPlayerName(text), "Zoë");
  EXPECT_EQ(CarriedPlayerName(text + "# player Ada\r\n"), "Ada");
  EXPECT_EQ(CarriedPlayerName(WithPlayerName(text, "Bo")), "Zoë") << "the last line counts";

  // The name is a comment to the reader: the same frames, with or without it.
  for (const std::string& recording : {text, WithPlayerName(text, "Bo")}) {
    std::istringstream in(recording);
    RecordingReader reader(in);
    ASSERT_TRUE(reader.ReadHeader());
    RecordedFrame frame;
    int frames = 0;
    while (reader.NextFrame(&frame)) ++frames;
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(frames, 2);
  }
  // The line goes after the header, also of a header alone without its line's end.
  const std::string header = text.substr(0, text.find("\n", text.find("# best")) + 1);
  EXPECT_EQ(WithPlayerName(header, "Bo"), header + "# player Bo\n");
  EXPECT_EQ(WithPlayerName(header.substr(0, header.size() - 1), "Bo"), header + "# player Bo\n");
  EXPECT_EQ(WithPlayerName("57\n", "Bo"), "# player Bo\n57\n");
}

}  // namespace
