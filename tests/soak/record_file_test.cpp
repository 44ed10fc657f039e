// Record files the game did not write, as a player's disk may hold them, and saves that
// fail half-way: loading never reads past the record's 36 bytes nor touches the file, and
// a failed save never damages the previous file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

#include "game/game.h"
#include "game/layout.h"
#include "tests/game/fake_system.h"
#include "tests/game/game_fixture.h"
#include "tests/game/record_files.h"
#include "tests/soak/soak_random.h"

namespace {

std::string LittleEndian(int32_t value) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return out;
}

std::string RecordBytes(const std::string& name24, int32_t level, int32_t score, int32_t maxChain) {
  std::string name = name24;
  name.resize(24, '\0');
  return name + LittleEndian(level) + LittleEndian(score) + LittleEndian(maxChain);
}

// A write stream on the real file that takes only the first writeRoom bytes, then
// reports the disk full.
size_t writeRoom = 0;

struct ShortWriter {
  std::FILE* file;
  size_t room;
};

ssize_t WriteSome(void* cookie, const char* data, size_t size) {
  ShortWriter* writer = static_cast<ShortWriter*>(cookie);
  if (writer->room == 0) {
    errno = ENOSPC;
    return -1;
  }
  size_t taken = size < writer->room ? size : writer->room;
  taken = std::fwrite(data, 1, taken, writer->file);
  writer->room -= taken;
  return static_cast<ssize_t>(taken);
}

int CloseWriter(void* cookie) {
  ShortWriter* writer = static_cast<ShortWriter*>(cookie);
  int result = std::fclose(writer->file);
  delete writer;
  return result;
}

ShortWriter* openWriter = nullptr;
// The build's own system, which the short writer's flush hands on to.
BuildSystem realSystem;

std::FILE* OpenShortWriter(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return nullptr;
  cookie_io_functions_t functions = {nullptr, WriteSome, nullptr, CloseWriter};
  openWriter = new ShortWriter{file, writeRoom};
  std::FILE* stream = fopencookie(openWriter, "wb", functions);
  if (stream == nullptr) std::fclose(file);
  return stream;
}

// The custom stream has no descriptor: what reaches the device is what it passed on.
bool FlushTheShortWritersFile(std::FILE*) {
  return std::fflush(openWriter->file) == 0 && realSystem.FlushToDevice(openWriter->file);
}

std::FILE* CannotOpen(const char*) { return nullptr; }
bool CannotFlush(std::FILE*) { return false; }
bool CannotReplace(const char*, const char*) { return false; }

// The dialog answers as each test chooses and leaves the name alone but for SAVE (whose
// typed name is empty); the clock moves only when slept on, so the pause after a game
// costs nothing.
class HostileRecordTest : public GameFixture {
 protected:
  void SetUp() override {
    RemoveRecordFiles();
    GameFixture::SetUp();
  }

  void TearDown() override {
    GameFixture::TearDown();
    RemoveRecordFiles();
  }

  // As at start-up: a new world, then the record from the working directory.
  void StartProgram() {
    NewWorld();
    game->LoadRecord(system);
  }

  // The game-over frame of a game with this result.
  void FinishGame(int level, int score, int maxChain) {
    game->level = level;
    game->score = score;
    game->maxChain = maxChain;
    game->state = GameOver;
    Frame();
  }
};

TEST_F(HostileRecordTest, LoadTakesAtMostTheFirst36BytesAndLeavesTheFileAsItIs) {
  SoakRandom random(36);
  struct Kind {
    const char* what;
    int fill;  // -1: random bytes
  } kinds[] = {{"zeros", 0}, {"random", -1}, {"all 0xFF", 0xFF}};
  for (const Kind& kind : kinds) {
    for (size_t length = 0; length <= 64; ++length) {
      std::string contents(length, '\0');
      for (char& byte : contents) byte = static_cast<char>(kind.fill >= 0 ? kind.fill : random.Below(256));
      const std::string what = std::string(kind.what) + ", " + std::to_string(length) + " bytes";
      WriteAll(RecordFileName, contents);

      StartProgram();
      std::string expected = contents.substr(0, 36);
      expected.resize(36, '\0');
      ASSERT_EQ(Bytes(game->bestRecord), expected) << what;
      EXPECT_EQ(ReadAll(RecordFileName), contents) << what;

      // The title reads the record only; F1 starts a game over it.
      Frame();
      EXPECT_EQ(game->state, Title) << what;
      Frame({DIK_F1});
      EXPECT_EQ(game->state, Falling) << what;
      EXPECT_EQ(Bytes(game->bestRecord), expected) << what;
      EXPECT_EQ(ReadAll(RecordFileName), contents) << what;
    }
  }
}

TEST_F(HostileRecordTest, AFinishedGameIsJudgedAgainstWhateverTheFileHeld) {
  const std::string fullName(24, 'N');  // no NUL anywhere in the name
  const std::string negative = std::string(64, '\xFF');
  struct Case {
    const char* what;
    std::string file;
    int score;
    intptr_t answer;
    int dialogs;
    uint32_t pause;
    std::string fileAfter;
  } cases[] = {
      {"24-byte name, lower score: the pause", RecordBytes(fullName, 3, 100, 2), 50, 1, 0, 700,
       RecordBytes(fullName, 3, 100, 2)},
      {"24-byte name, saved under that name", RecordBytes(fullName, 3, 100, 2), 200, -1, 1, 0,
       RecordBytes(fullName, 5, 200, 4)},
      // A score of -1 in the file: even a game without points beats it.
      {"all 0xFF, NOT SAVE", negative, 0, 0, 1, 0, negative},
      {"all 0xFF, saved: 36 bytes again", negative, 0, -1, 1, 0,
       RecordBytes(std::string(24, '\xFF'), 5, 0, 4)},
  };
  for (const Case& c : cases) {
    system = TestSystem();
    InstallFakeSystem(system);
    WriteAll(RecordFileName, c.file);
    StartProgram();
    InstallFakeSystem(system);
    fakeSystem.dialogResult = c.answer;
    FinishGame(5, c.score, 4);
    EXPECT_EQ(game->state, Title) << c.what;
    EXPECT_EQ(fakeSystem.dialogCalls, c.dialogs) << c.what;
    EXPECT_EQ(fakeSystem.slept, c.pause) << c.what;
    EXPECT_EQ(ReadAll(RecordFileName), c.fileAfter) << c.what;
    EXPECT_FALSE(Exists(TemporaryRecordName)) << c.what;
  }
}

TEST_F(HostileRecordTest, ASaveThatFailsAtAnyStepLeavesThePreviousFileExactly) {
  const std::string previous = RecordBytes("OLDNAME", 3, 500, 2);
  struct Case {
    std::string what;
    std::FILE* (*openForWriting)(const char*);
    size_t room;
    bool (*flushToDevice)(std::FILE*);
    bool (*replaceFile)(const char*, const char*);
  };
  std::vector<Case> cases = {
      {"the new file cannot be made", CannotOpen, 0, nullptr, nullptr},
      {"the flush to the device fails", nullptr, 0, CannotFlush, nullptr},
      {"the replace fails", nullptr, 0, nullptr, CannotReplace}};
  for (size_t room = 0; room < 36; ++room) {
    cases.push_back({"the write stops after " + std::to_string(room) + " bytes", OpenShortWriter, room,
                     FlushTheShortWritersFile, nullptr});
  }
  for (const Case& c : cases) {
    system = TestSystem();
    InstallFakeSystem(system);
    WriteAll(RecordFileName, previous);
    StartProgram();
    system.openForWriting = c.openForWriting;
    system.flushToDevice = c.flushToDevice;
    system.replaceFile = c.replaceFile;
    writeRoom = c.room;
    fakeSystem.dialogResult = -1;
    FinishGame(4, 900, 6);
    EXPECT_EQ(ReadAll(RecordFileName), previous) << c.what;
    EXPECT_FALSE(Exists(TemporaryRecordName)) << c.what;
    // The new result stays in memory for the rest of the run.
    EXPECT_EQ(Bytes(game->bestRecord), RecordBytes("OLDNAME", 4, 900, 6)) << c.what;
  }

  // The same save with room for the whole record goes through.
  WriteAll(RecordFileName, previous);
  StartProgram();
  system.openForWriting = OpenShortWriter;
  system.flushToDevice = FlushTheShortWritersFile;
  system.replaceFile = nullptr;
  writeRoom = 36;
  fakeSystem.dialogResult = -1;
  FinishGame(4, 900, 6);
  EXPECT_EQ(ReadAll(RecordFileName), RecordBytes("OLDNAME", 4, 900, 6));
  EXPECT_FALSE(Exists(TemporaryRecordName));
}

}  // namespace
