// The native program's parts that need no window: the key table, the name field, the record
// folder and the record file's odd cases, the keys between two reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "input/keyboard.h"
#include "input/sdl_scancodes.h"
#include "sdl/name_field.h"
#include "sdl/record_files.h"
#include "sdl/record_folder.h"
#include "sdl/sdl_keys.h"

namespace {

// Runs tables of inputs through the scan code mapping and the name field, and checks the record
// folder's choice call by call. The record file's tests work on real files in a temporary folder,
// because the outcome depends on what the file system allows. SdlKeys is read several times in a
// row, since what one read gives depends on the reads before it.
TEST(SdlScancodes, TheGamesKeysAndTheirNeighbours) {
  const struct {
    int sdl;
    int game;
  } cases[] = {
      {41, DIK_ESCAPE}, {44, DIK_SPACE},    {58, DIK_F1},     {82, DIK_UP},      {80, DIK_LEFT},
      {79, DIK_RIGHT},  {81, DIK_DOWN},     {96, DIK_NUMPAD8}, {92, DIK_NUMPAD4}, {94, DIK_NUMPAD6},
      {90, DIK_NUMPAD2}, {59, 60 /* F2 */}, {4, 30 /* A */},  {0, 0},            {50, 0 /* non-US # */},
      {300, 0},
  };
  // 0 is the answer for no key: it is expected for scancode 0, for 50, and for 300, which lies
  // past a snapshot's 256 entries.
  for (const auto& c : cases) EXPECT_EQ(GameScanCode(c.sdl), c.game) << "SDL scancode " << c.sdl;
}

// Type takes UTF-8, keeps one byte for each character it accepts and returns how many it refused.
// Omega's two bytes and the emoji's four each count as one refusal. The last case types 22
// characters: the first 20 stay, X and Y are refused.
TEST(NameField, TakesCodePage1252AndTheWindowsFieldsLength) {
  const struct {
    const char* typed;
    std::string bytes;
    int refused;
  } cases[] = {
      {"Zo\xC3\xAB", "Zo\xEB", 0},                     // e with diaeresis is 0xEB
      {"\xE2\x82\xAC" "5", "\x80" "5", 0},             // the euro sign is 0x80
      {"\xCE\xA9mega", "mega", 1},                     // Greek Omega has no byte
      {"a\xF0\x9F\x98\x80" "b", "ab", 1},               // nor has an emoji
      {"\xC3(", "(", 1},                               // a broken sequence is refused, the rest taken
      {"\x01tab\t", "tab", 2},                         // control characters are no name
      {"12345678901234567890XY", "12345678901234567890", 2},
  };
  for (const auto& c : cases) {
    NameField field;
    EXPECT_EQ(field.Type(c.typed), c.refused) << c.typed;
    EXPECT_EQ(field.bytes(), c.bytes) << c.typed;
  }
  NameField field;
  field.Type("ab");
  field.Backspace();
  field.Backspace();
  // The third Backspace meets an empty field and must leave it empty.
  field.Backspace();
  EXPECT_EQ(field.bytes(), "");
}

// An unset, empty or relative first argument falls back to the home folder; with no home either,
// the empty string says there is no folder.
TEST(RecordFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
  EXPECT_EQ(RecordFolder("/data", "/home/p"), "/data/quorlenix-kavo");
  EXPECT_EQ(RecordFolder(nullptr, "/home/p"), "/home/p/.local/share/quorlenix-kavo");
  EXPECT_EQ(RecordFolder("", "/home/p"), "/home/p/.local/share/quorlenix-kavo");
  EXPECT_EQ(RecordFolder("relative", "/home/p"), "/home/p/.local/share/quorlenix-kavo");
  EXPECT_EQ(RecordFolder(nullptr, nullptr), "");
}

class RecordFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the folder's real name over the X's in place.
    char pattern[] = "/tmp/qk-sdl-record-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::system(("chmod -R u+w " + folder + " && rm -rf " + folder).c_str()); }
  std::string Path(const char* name) const { return folder + "/" + name; }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call looks at it.
  void Write(const char* name, const std::string& bytes) const { std::ofstream(Path(name), std::ios::binary) << bytes; }
  std::string Read(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string folder;
};

TEST_F(RecordFilesTest, AFolderInTheRecordsPlaceIsNotOpened) {
  ASSERT_EQ(mkdir(Path("record").c_str(), 0755), 0);
  // On Linux a plain fopen for reading succeeds on a folder and only the read fails, so the null
  // has to come from a check of the file's type.
  EXPECT_EQ(OpenRegularFileForReading(Path("record").c_str()), nullptr);
  Write("short", "abc");
  std::FILE* file = OpenRegularFileForReading(Path("short").c_str());
  ASSERT_NE(file, nullptr);
  std::fclose(file);
}

// A rename needs write permission on the folder, not on the file it replaces, so it alone would
// overwrite a read-only record. The refusal has to come from ReplaceDurably.
TEST_F(RecordFilesTest, ReplacesWholeButNeverAReadOnlyRecordOrAFolder) {
  const struct {
    const char* what;
    bool readOnly;
    bool folderInPlace;
    bool replaced;
  } cases[] = {
      {"a writable record", false, false, true},
      {"a read-only record", true, false, false},
      {"a folder in the record's place", false, true, false},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty folder; a record left by the case before would make the mkdir
    // below fail.
    std::system(("chmod -R u+w " + folder + " && rm -rf " + folder + "/*").c_str());
    if (c.folderInPlace) {
      ASSERT_EQ(mkdir(Path("record").c_str(), 0755), 0);
    } else {
      Write("record", "old");
      if (c.readOnly) chmod(Path("record").c_str(), 0444);
    }
    Write("record.tmp", "new");
    EXPECT_EQ(ReplaceDurably(Path("record.tmp").c_str(), Path("record").c_str()), c.replaced) << c.what;
    if (!c.folderInPlace) {
      EXPECT_EQ(Read("record"), c.replaced ? "new" : "old") << c.what;
    }
  }
}

TEST(SdlKeys, ATapBetweenTwoReadsIsDownInTheNextAndFocusLossLetsGo) {
  SdlKeys keys;
  uint8_t snapshot[256];
  keys.Press(DIK_SPACE);
  keys.Release(DIK_SPACE);
  EXPECT_TRUE(keys.Pending());
  keys.Read(snapshot);
  EXPECT_EQ(snapshot[DIK_SPACE], 0x80) << "a tap is seen once";
  // The snapshot still holds 0x80 from the read before, so Read has to write the zero itself.
  keys.Read(snapshot);
  EXPECT_EQ(snapshot[DIK_SPACE], 0);
  EXPECT_FALSE(keys.Pending());

  keys.Press(DIK_LEFT);
  keys.Read(snapshot);
  // The first read could show the press alone; the second shows that the key is still held.
  keys.Read(snapshot);
  EXPECT_EQ(snapshot[DIK_LEFT], 0x80) << "a held key stays down";
  keys.ReleaseAll();
  keys.Read(snapshot);
  EXPECT_EQ(snapshot[DIK_LEFT], 0);
  keys.Press(0);  // a key with no scan code presses nothing
  EXPECT_FALSE(keys.Pending());
}

}  // namespace
