// A recording as a link: every recording goes to a link and back to the same bytes, and a
// link that is not one is refused with what is wrong with it, before anything is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "recording/link_base64.h"
#include "recording/link_compression.h"
#include "recording/link_moves.h"
#include "recording/link_packing.h"
#include "recording/recording_reader.h"
#include "recording/session_link.h"
#include "tests/link/skilled_game.h"

namespace {

// Opened as binary, so that no platform translates line ends and the bytes compare exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads the bare link first, then the same link behind a page address and with a newline after it,
// as it may be pasted. A failed ASSERT leaves only this helper; the calling test goes on with its
// next text.
void ExpectRoundTrip(const std::string& recording) {
  const std::string link = MakeLink(recording);
  std::string back, error;
  ASSERT_TRUE(ReadLink(link, &back, &error)) << error;
  EXPECT_TRUE(back == recording);
  ASSERT_TRUE(ReadLink("http://127.0.0.1:8017/index.html#watch=" + link + "\n", &back, &error)) << error;
  EXPECT_TRUE(back == recording);
}

// The frames a recording holds, all read without an error.
int FramesOf(const std::string& recording) {
  std::istringstream in(recording);
  RecordingReader reader(in);
  EXPECT_TRUE(reader.ReadHeader()) << reader.error();
  RecordedFrame frame;
  int frames = 0;
  while (reader.NextFrame(&frame)) ++frames;
  // NextFrame returns false at a malformed line as well as at the end, so only an empty error
  // shows that the count covers the whole recording.
  EXPECT_EQ(reader.error(), "");
  return frames;
}

TEST(SessionLinkTest, EveryCommittedRecordingComesBackByteForByte) {
  const std::vector<std::string> files = {
      "tests/replay/chain_to_record.keys", "tests/replay/first_drop.keys", "tests/replay/level_up.keys",
      "tests/replay/recorded_session.keys", "tools/measure/recorded_game.keys"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string recording = ReadFile(std::string(QK_SOURCE_DIR) + "/" + file);
    // An empty text makes a valid round trip too, so a file that is missing would pass unnoticed
    // without this check.
    ASSERT_FALSE(recording.empty());
    ExpectRoundTrip(recording);
  }
}

TEST(SessionLinkTest, AnyTextComesBackByteForByte) {
  // Many of these say the same frames in a way the writer does not: "*1 57" and "057" for "57",
  // keys out of order, two spaces, a space after a count. A link must keep the spelling and not
  // only the frames. The length 6 is given because the text holds a NUL.
  const std::string texts[] = {
      "", "\n", "\n\n", "57", "57 203\n*3\n", "*1 57\n057\n57  203\n203 57\n*2 \n",
      "# quorlenix-kavo recording 1\r\n-\r\n*4 -\r\n", std::string("5\0" "7\n\xff\x80", 6),
      "*100000000 255\n*100000001\n256\n* 3\n- \n"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExpectRoundTrip(text);
  }
}

// The same frames, every run written out one line per frame: a valid recording that the
// game's own writer would have folded.
std::string OneLinePerFrame(const std::string& recording) {
  std::istringstream in(recording);
  std::string line, text;
  while (std::getline(in, line)) {
    long long frames = 1;
    // For "*3 57" the space is at 2, so the count is "3" and the line becomes "57". For "*3" there
    // is no space: substr stops at the end of the line by itself, and the frames are empty lines.
    // Any other line, a comment included, is copied once.
    if (line.size() > 1 && line[0] == '*') {
      const size_t space = line.find(' ');
      frames = std::stoll(line.substr(1, space - 1));
      line = space == std::string::npos ? "" : line.substr(space + 1);
    }
    for (long long i = 0; i < frames; ++i) text += line + "\n";
  }
  return text;
}

TEST(SessionLinkTest, LinksComeBackAndAreNeverLongerThanTheTextDeflated) {
  struct Session {
    const char* name;
    std::string recording;
  };
  const int frames = 40000;
  const std::string skilled = PlaySkilledSession(1, frames);
  const Session sessions[] = {
      {"a short game", ReadFile(std::string(QK_SOURCE_DIR) + "/tests/replay/recorded_session.keys")},
      {"quick games", QuickGamesSession(4, 6000)},
      {"skilled, seed 1", skilled},
      {"skilled, seed 2", PlaySkilledSession(2, frames)},
      {"skilled, seed 1, one line per frame", OneLinePerFrame(skilled)},
      {"keys changing every frame", RestlessSession(3, frames)}};
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.name);
    ExpectRoundTrip(session.recording);
    const size_t link = MakeLink(session.recording).size();
    // The yardstick is the whole text deflated and encoded, which is what a "k2." link carries. A
    // link may exceed it by 3 characters, the length of the mark, so choosing a packed form must
    // not cost more than the plain one.
    const size_t deflatedText = EncodeBase64Url(DeflateText(session.recording)).size();
    // The mark alone may come on top.
    EXPECT_LE(link, deflatedText + 3);
    // At 3750 frames a minute, 40000 frames are about 10.7 minutes of play; the rate printed is
    // the link's length divided by that time.
    std::printf("%s: %d frames, recording %zu bytes, link %zu characters (%.0f a minute; the text deflated: %zu)\n",
                session.name, FramesOf(session.recording), session.recording.size(), link,
                link * 3750.0 / FramesOf(session.recording), deflatedText);
  }
  // The recording must hold exactly the frames asked for, folded or not; otherwise the sizes above
  // would describe a shorter session.
  EXPECT_EQ(FramesOf(skilled), frames);
  EXPECT_EQ(FramesOf(OneLinePerFrame(skilled)), frames);
}

TEST(SessionLinkTest, LinksMadeBeforeStillRead) {
  // Made by the build before links chose their form: the packed form only.
  const std::string dir = std::string(QK_SOURCE_DIR) + "/tests/link/";
  std::string back, error;
  // The link comes from a stored file and is not made here: if packing and unpacking changed
  // together, a round trip would still pass, while links already given out would stop reading.
  ASSERT_TRUE(ReadLink(ReadFile(dir + "first_drop.k1.link"), &back, &error)) << error;
  EXPECT_TRUE(back == ReadFile(std::string(QK_SOURCE_DIR) + "/tests/replay/first_drop.keys"));
}

// Writes a number in groups of 7 bits, lowest first, with the high bit set on each byte but the
// last. 256 becomes 0x80 0x02, 1000 becomes 0xE8 0x07, and 0 is a single zero byte.
void PutNumber(std::string* out, unsigned long long value) {
  for (; value >= 0x80; value >>= 7) *out += static_cast<char>((value & 0x7F) | 0x80);
  *out += static_cast<char>(value);
}

// Under a thousand characters that would give far more than the cap: lines of every key at
// once, each two bytes of packed form, the packed form itself a thousand times smaller
// deflated.
std::string BombLink(unsigned long long lines) {
  // The set of keys is its size, 256, in two bytes, followed by one byte for each key. It is
  // stored once, however many lines use it; lines must be at least 1, because one line less is
  // counted below.
  std::string keys;
  PutNumber(&keys, 256);
  for (int key = 0; key < 256; ++key) keys += static_cast<char>(key);
  // The first line spells the set out, every other one names it as the last used.
  const std::vector<std::string> runs = {"\2", std::string(lines - 1, '\3'), keys, "", std::string(lines, '\1'), ""};
  std::string header;
  PutNumber(&header, lines);
  header += '\1';
  PutNumber(&header, runs.size());
  for (const std::string& run : runs) PutNumber(&header, run.size());
  // The header goes in front but is built last, since it lists the size of every run. With 200000
  // lines the runs hold 1 + 199999 + 258 + 200000 bytes, about 400 KB.
  std::vector<std::string> parts = runs;
  parts.insert(parts.begin(), header);
  return "k1." + EncodeBase64Url(DeflateParts(parts));
}

// Gives the bytes as they stand after inflating, where the limits between the parts are gone; an
// unpacker has to find them from the sizes at the front.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

TEST(SessionLinkTest, AnyTextComesBackFromItsMoves) {
  const std::string texts[] = {"", "\n", "57", "57\n", "57\n\n", "57\n*1\n", "57\n*02\n57\n*0\n", "57\n*5",
                               "203\n57\n*18\n203\n57\n*18\n200 57\n\n57 203\n",
                               "*100000000\n57\n*100000000\n57\n*100000001\n", std::string("57\0\n\xff", 5)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // The output starts with other text, so that the empty recording passes only if the call
    // really sets it to empty.
    std::string back = "left alone", why;
    ASSERT_TRUE(UnpackMoves(Joined(PackMoves(text)), LinkRecordingCap, &back, &why)) << why;
    EXPECT_TRUE(back == text);
  }
  const std::string session = PlaySkilledSession(3, 6000);
  std::string back, why;
  ASSERT_TRUE(UnpackMoves(Joined(PackMoves(session)), LinkRecordingCap, &back, &why)) << why;
  EXPECT_TRUE(back == session);
  std::string error;
  // Marked "k3." by hand, because MakeLink is free to choose another form for this session and
  // would then leave the reading of moves untested.
  ASSERT_TRUE(ReadLink("k3." + EncodeBase64Url(DeflateParts(PackMoves(session))), &back, &error)) << error;
  EXPECT_TRUE(back == session);
}

TEST(SessionLinkTest, MovesThatNoPackingGivesAreRefused) {
  // Moves, whether the text ends with a line's end, the parts' sizes, then the parts.
  auto form = [](const std::string& head, const std::string& spelled, const std::string& numbers,
                 const std::string& pauses) {
    // Only the first two sizes are written; the pauses are whatever follows them.
    std::string packed = head;
    PutNumber(&packed, spelled.size());
    PutNumber(&packed, numbers.size());
    return packed + spelled + numbers + pauses;
  };
  // A spelling of 1000 bytes, its length first. In the last case the head's 0x88 0x27 is 8 + 39 *
  // 128 = 5000 moves that all use it, so about 100 bytes of link could stand for over 5000000
  // bytes of text, past the cap of 4194304.
  const std::string thousand = "\xe8\x07" + std::string(1000, '5');
  struct Case {
    const char* what;
    std::string packed;
    std::string why;
  };
  // The bytes 0x81 0xC2 0xD7 0x2F are 1 + 66 * 128 + 87 * 16384 + 47 * 2097152 = 100000001, one
  // frame more than the longest run.
  const Case cases[] = {
      {"empty", "", "the packed recording is damaged"},
      {"a line's end after nothing", form(std::string("\0\1", 2), "", "", ""), "the packed recording is damaged"},
      {"a move not yet spelled", form(std::string("\1\0", 2), "", "\1", "\0"), "the packed recording is damaged"},
      {"a spelling cut short", form(std::string("\1\0", 2), "\5ab", "\0", std::string(1, '\0')),
       "the packed recording is damaged"},
      {"a pause past the longest run", form(std::string("\1\0", 2), std::string(1, '\0'), std::string(1, '\0'), "\x81\xc2\xd7\x2f"),
       "the packed recording is damaged"},
      {"bytes after the pauses", form(std::string("\1\0", 2), std::string(1, '\0'), std::string(1, '\0'), "\0\0"),
       "the packed recording is damaged"},
      {"past the cap", form(std::string("\x88\x27\0", 3), thousand, std::string(5000, '\0'), std::string(5000, '\0')),
       "the recording would be longer than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Not empty at first, so that the last check shows that a refusal clears the output.
    std::string text = "left alone", why;
    EXPECT_FALSE(UnpackMoves(c.packed, LinkRecordingCap, &text, &why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(text, "");
  }
}

TEST(SessionLinkTest, ALinkThatIsNotOneIsRefusedSayingWhatIsWrong) {
  const std::string recording = ReadFile(std::string(QK_SOURCE_DIR) + "/tests/replay/first_drop.keys");
  // Built by hand as "k1.", so that the cases below damage a known form whatever MakeLink would
  // choose.
  const std::string good = "k1." + EncodeBase64Url(DeflateParts(PackRecording(recording)));
  const std::string payload = good.substr(3);
  std::string deflated, why;
  ASSERT_TRUE(DecodeBase64Url(payload, &deflated, &why));
  // The bytes are cut before encoding, so the characters are still valid base64url and the fault
  // shows only when inflating. In the next link the extra bytes follow the compressed data, while
  // the last case below puts them inside it.
  const std::string truncated = "k1." + EncodeBase64Url(deflated.substr(0, deflated.size() - 3));
  const std::string trailing = "k1." + EncodeBase64Url(DeflateParts({"57\n"}) + "junk");
  const std::string bomb = BombLink(200000);
  std::printf("bomb: %zu characters, packed 400 KB, would give %zu MB of recording\n", bomb.size(),
              static_cast<size_t>(200000) * 915 / 1000000);
  struct Case {
    std::string text;
    std::string error;
  };
  // Each case passes the checks before the one it is for: mark, characters, inflating, unpacking.
  // Character positions count from 1 after the mark, so the "+" behind 5 characters is character
  // 6. One character holds 6 bits, too few for a byte; "AB" holds 12, and the 4 left over must be
  // 0, but B sets one.
  const Case cases[] = {
      {"", "The link is not valid: it is empty."},
      {"http://127.0.0.1/index.html#watch=", "The link is not valid: it is empty."},
      {"x1." + payload, "The link is not valid: it does not begin with a version mark (\"k1.\", \"k2.\" or \"k3.\")."},
      {"k4." + payload, "The link is not valid: it is a link of version 4; this program reads versions 1 to 3."},
      {"k2." + EncodeBase64Url(DeflateText("57\n").substr(1)),
       "The link is not valid: its data does not inflate (it is cut short or damaged)."},
      {"k2." + EncodeBase64Url(DeflateText(std::string(LinkRecordingCap + 1, '5'))),
       "The link is not valid: its data inflates past the cap of 4194304 bytes."},
      {"k1." + payload.substr(0, 5) + "+" + payload.substr(6),
       "The link is not valid: character 6 is not one of base64url's (A-Z a-z 0-9 - _)."},
      {"k1." + payload.substr(0, 7) + "=" + payload.substr(8),
       "The link is not valid: character 8 is not one of base64url's (A-Z a-z 0-9 - _)."},
      {"k1.A", "The link is not valid: its length (1 characters) is not one base64url can have."},
      {"k1.AB", "The link is not valid: its last character carries bits that no encoding sets."},
      {truncated, "The link is not valid: its data does not inflate (it is cut short or damaged)."},
      {"k1.AAAA", "The link is not valid: its data does not inflate (it is cut short or damaged)."},
      {trailing, "The link is not valid: bytes follow the end of its compressed data."},
      {"k1." + EncodeBase64Url(DeflateParts({std::string(LinkRecordingCap + 1, '\0')})),
       "The link is not valid: its data inflates past the cap of 4194304 bytes."},
      {bomb, "The link is not valid: the recording would be longer than 4194304 bytes."},
      {"k1." + EncodeBase64Url(DeflateParts({"\5\0\2\2"})),
       "The link is not valid: the packed recording is damaged."},
      {"k1." + EncodeBase64Url(DeflateParts({Joined(PackRecording("57\n")) + "xx"})),
       "The link is not valid: bytes follow the end of the packed recording."},
  };
  for (const Case& c : cases) {
    // Shortened, because a link that inflates past the cap runs to thousands of characters.
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string recording = "left alone", error;
    EXPECT_FALSE(ReadLink(c.text, &recording, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(recording, "");
  }
  EXPECT_LT(bomb.size(), 1000u);
}

// Only the shape is looked at: "k1.A" counts as a link here, though ReadLink refuses it. Both
// "#watch=" and a recording's first line begin with "#", so that sign alone cannot decide.
TEST(SessionLinkTest, ALinkIsToldFromARecording) {
  EXPECT_TRUE(LooksLikeLink("k1.AAAA\n"));
  EXPECT_TRUE(LooksLikeLink("  http://127.0.0.1/index.html#watch=k1.A"));
  EXPECT_TRUE(LooksLikeLink("#watch=k1.A"));
  EXPECT_FALSE(LooksLikeLink("# quorlenix-kavo recording 1\n"));
  EXPECT_FALSE(LooksLikeLink("57 203\n"));
  EXPECT_FALSE(LooksLikeLink("*3\n"));
  EXPECT_FALSE(LooksLikeLink(""));
}

}  // namespace
