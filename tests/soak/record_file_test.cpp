// Record files the game did not write, as a player's disk may hold them, and saves that
// fail half-way: loading never reads past the record's 36 bytes nor touches the file, and
// a failed save never damages the previous file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <vector>

#include "game/game.h"
#include "game/system_seam.h"
#include "input/keyboard.h"
#include "tests/soak/soak_random.h"

namespace {

const std::string TemporaryName = std::string(RecordFileName) + ".tmp";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

std::string Bytes(const HighScoreRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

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

// The dialog answers with a chosen result and keeps the name it held; the clock moves
// only when slept on, so the pause after a game costs nothing.
intptr_t dialogAnswer = 0;
int dialogCalls = 0;
uint32_t clockNow = 0;

intptr_t AnswerDialog(InstanceHandle, WindowHandle) {
  ++dialogCalls;
  return dialogAnswer;
}
void IgnoreClose(WindowHandle) {}
uint32_t ReadClock() { return clockNow; }
void SleepOnClock(uint32_t duration) { clockNow += duration; }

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
  return std::fflush(openWriter->file) == 0 && realSystemSeam.flushToDevice(openWriter->file);
}

std::FILE* CannotOpen(const char*) { return nullptr; }
bool CannotFlush(std::FILE*) { return false; }
bool CannotReplace(const char*, const char*) { return false; }

class HostileRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveFiles();
    systemSeam = realSystemSeam;
    systemSeam.showNameDialog = AnswerDialog;
    systemSeam.requestClose = IgnoreClose;
    systemSeam.milliseconds = ReadClock;
    systemSeam.sleepMilliseconds = SleepOnClock;
    dialogAnswer = 0;
    dialogCalls = 0;
    keyboard = new Keyboard(nullptr, nullptr);
  }

  void TearDown() override {
    delete game;
    game = nullptr;
    delete keyboard;
    keyboard = nullptr;
    systemSeam = realSystemSeam;
    RemoveFiles();
  }

  static void RemoveFiles() {
    std::remove(RecordFileName);
    std::remove(TemporaryName.c_str());
  }

  // As at start-up: a new game object, then the record from the working directory.
  void StartProgram() {
    delete game;
    game = new Game(nullptr, nullptr, 20, 100);
    game->LoadRecord();
  }

  void Frame(bool f1Down) {
    uint8_t snapshot[256] = {};
    if (f1Down) snapshot[DIK_F1] = 0x80;
    keyboard->UpdateFromSnapshot(snapshot);
    HandleGlobalKeys(game);
    game->Step();
  }

  // The game-over frame of a game with this result.
  void FinishGame(int level, int score, int maxChain) {
    game->level = level;
    game->score = score;
    game->maxChain = maxChain;
    game->state = GameOver;
    Frame(false);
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
      WriteFile(RecordFileName, contents);

      StartProgram();
      std::string expected = contents.substr(0, 36);
      expected.resize(36, '\0');
      ASSERT_EQ(Bytes(bestRecord), expected) << what;
      EXPECT_EQ(ReadFile(RecordFileName), contents) << what;

      // The title reads the record only; F1 starts a game over it.
      Frame(false);
      EXPECT_EQ(game->state, Title) << what;
      Frame(true);
      EXPECT_EQ(game->state, Falling) << what;
      EXPECT_EQ(Bytes(bestRecord), expected) << what;
      EXPECT_EQ(ReadFile(RecordFileName), contents) << what;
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
    WriteFile(RecordFileName, c.file);
    StartProgram();
    dialogAnswer = c.answer;
    dialogCalls = 0;
    clockNow = 0;
    FinishGame(5, c.score, 4);
    EXPECT_EQ(game->state, Title) << c.what;
    EXPECT_EQ(dialogCalls, c.dialogs) << c.what;
    EXPECT_EQ(clockNow, c.pause) << c.what;
    EXPECT_EQ(ReadFile(RecordFileName), c.fileAfter) << c.what;
    EXPECT_FALSE(Exists(TemporaryName)) << c.what;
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
      {"the new file cannot be made", CannotOpen, 0, realSystemSeam.flushToDevice, realSystemSeam.replaceFile},
      {"the flush to the device fails", realSystemSeam.openForWriting, 0, CannotFlush, realSystemSeam.replaceFile},
      {"the replace fails", realSystemSeam.openForWriting, 0, realSystemSeam.flushToDevice, CannotReplace}};
  for (size_t room = 0; room < 36; ++room) {
    cases.push_back({"the write stops after " + std::to_string(room) + " bytes", OpenShortWriter, room,
                     FlushTheShortWritersFile, realSystemSeam.replaceFile});
  }
  for (const Case& c : cases) {
    WriteFile(RecordFileName, previous);
    StartProgram();
    systemSeam.openForWriting = c.openForWriting;
    systemSeam.flushToDevice = c.flushToDevice;
    systemSeam.replaceFile = c.replaceFile;
    writeRoom = c.room;
    dialogAnswer = -1;
    FinishGame(4, 900, 6);
    EXPECT_EQ(ReadFile(RecordFileName), previous) << c.what;
    EXPECT_FALSE(Exists(TemporaryName)) << c.what;
    // The new result stays in memory for the rest of the run.
    EXPECT_EQ(Bytes(bestRecord), RecordBytes("OLDNAME", 4, 900, 6)) << c.what;
  }

  // The same save with room for the whole record goes through.
  WriteFile(RecordFileName, previous);
  StartProgram();
  systemSeam.openForWriting = OpenShortWriter;
  systemSeam.flushToDevice = FlushTheShortWritersFile;
  systemSeam.replaceFile = realSystemSeam.replaceFile;
  writeRoom = 36;
  dialogAnswer = -1;
  FinishGame(4, 900, 6);
  EXPECT_EQ(ReadFile(RecordFileName), RecordBytes("OLDNAME", 4, 900, 6));
  EXPECT_FALSE(Exists(TemporaryName));
}

}  // namespace
