// The best-score record: loading, the offer after a game, and saving it so that no failure
// destroys the previous file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#include <direct.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "game/game.h"
#include "input/keyboard.h"
#include "game/layout.h"
#include "tests/game/fake_system.h"
#include "tests/game/record_files.h"

namespace {

// The directory must be new: mkdir fails when the name is already taken, so true also means that
// no file or directory stood there before.
bool MakeDirectory(const std::string& path) {
#ifdef _WIN32
  return _mkdir(path.c_str()) == 0;
#else
  return mkdir(path.c_str(), 0777) == 0;
#endif
}

HighScoreRecord MakeRecord(const char* name, int level, int score, int maxChain) {
  HighScoreRecord record;
  // Clearing the whole record first gives the bytes after the name's NUL a known value. The tests
  // compare records byte for byte, and leftover stack bytes there would make equal records differ.
  std::memset(&record, 0, sizeof record);
  std::strcpy(record.name, name);
  record.level = level;
  record.score = score;
  record.maxChain = maxChain;
  return record;
}

// Fits the reading, creating and writing entries alike, since they share one signature. It touches
// nothing on disk.
std::FILE* FailToOpen(const char*) { return nullptr; }

// A stream on the new file that refuses every write.
std::FILE* OpenRefusingWrites(const char* path) {
  // The first open creates the file or empties it; the second opens it for reading, so the stream
  // is valid but a write to it fails. The empty file stays on disk, which lets a test see whether
  // the failed save cleaned it up.
  std::fclose(std::fopen(path, "wb"));
  return std::fopen(path, "rb");
}

#ifndef _WIN32
// Writes are buffered and fail when flushed: the device is always full.
std::FILE* OpenFullDevice(const char*) { return std::fopen("/dev/full", "wb"); }
#endif

// Leaves both files where they are, so the finished temporary file still exists when the save
// learns of the failure.
bool FailToReplace(const char*, const char*) { return false; }

// The build's own system, which the noting entries below hand on to.
BuildSystem realSystem;

// The steps of a save as the system sees them. The flush notes whether the new record's
// bytes have left the stream's buffer; the replace, whether the file is still open.
std::vector<std::string> saveSteps;
// Set by the test before the save starts; the flush compares the temporary file with it.
std::string recordBeingSaved;
bool flushSucceeds = true;
#ifdef _WIN32
bool HeldOpen() {
  // Share mode 0 asks for exclusive access, which the system refuses with a sharing violation
  // while another handle to the file is open. A missing file gives a different error and so counts
  // as not open.
  HANDLE file = CreateFileA(TemporaryRecordName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}
#else
// Kept from the flush because the stream itself may not be used once it is closed, while its
// descriptor number can still be asked about. Until a flush has run it is -1, which reads as not
// open.
int flushedDescriptor = -1;
bool HeldOpen() { return fcntl(flushedDescriptor, F_GETFD) != -1; }
#endif

// Notes the step and then does the real work, so the file on disk can be checked as well as the
// order of the steps.
std::FILE* OpenNotingTheStep(const char* path) {
  saveSteps.push_back("open");
  return realSystem.OpenForWriting(path);
}

bool FlushNotingTheStep(std::FILE* file) {
#ifndef _WIN32
  // Must come before HeldOpen below, which asks about this descriptor.
  flushedDescriptor = fileno(file);
#endif
  // Reads the file by its name, apart from the stream, and so sees just the bytes that have left
  // the stream's buffer. If the save skipped its fflush, a small record would still be in the
  // buffer and the comparison would fail.
  const bool written = ReadAll(TemporaryRecordName) == recordBeingSaved;
  saveSteps.push_back(std::string(written ? "flush after the write" : "flush before the write") +
                      (HeldOpen() ? "" : " of a closed file"));
  // With flushSucceeds false the real flush is skipped and failure reported, although the complete
  // record is already in the temporary file. The save has to go by the answer, not by the file's
  // contents.
  return flushSucceeds && realSystem.FlushToDevice(file);
}

bool ReplaceNotingTheStep(const char* from, const char* to) {
  // Asked before the real replace, because afterwards the temporary name is gone and the Windows
  // check would find no file to test.
  saveSteps.push_back(HeldOpen() ? "replace of an open file" : "replace after the close");
  return realSystem.ReplaceWhole(from, to);
}

class RecordTest : public ::testing::Test {
 protected:
  TestSystem system;
  void SetUp() override {
    // Removes what an earlier run may have left behind, as a run that broke off does not reach
    // TearDown.
    RemoveRecordFiles();
    InstallFakeSystem(system);
    game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
  }

  void TearDown() override {
    delete game;
    game = nullptr;
    RemoveRecordFiles();
  }

  Game* game = nullptr;

  // A finished game with this result, offered as the game-over frame does.
  void FinishGame(int level, int score, int maxChain) {
    game->level = level;
    game->score = score;
    game->maxChain = maxChain;
    game->state = GameOver;
    // A single step in the GameOver state carries out the whole offer: comparison, dialog or
    // pause, and save. The system's entries and the dialog's answer must therefore be set before
    // the call, and the results can be read right after it.
    game->Step(Keyboard(nullptr, nullptr), system);
  }
};

TEST_F(RecordTest, LoadReadsUpTo36BytesAndCreatesTheFileOnlyWhenNoneExists) {
  const HighScoreRecord full = MakeRecord("CHAMPION", 7, 123456, 5);
  const std::string ten = "ABCDEFGHIJ";
  HighScoreRecord tenLoaded = MakeRecord("", 0, 0, 0);
  // Ten bytes fill just the start of the name. The remaining name bytes and the three numbers are
  // expected to be zero, not left over from an earlier record.
  std::memcpy(tenLoaded.name, ten.data(), ten.size());
  const HighScoreRecord zero = MakeRecord("", 0, 0, 0);
  struct Case {
    const char* what;
    bool exists;
    std::string contents;
    bool readFails;
    bool createFails;
    HighScoreRecord loaded;
    bool fileAfter;
    std::string contentsAfter;
  } cases[] = {
      {"missing: created with zeros", false, "", false, false, zero, true, std::string(36, '\0')},
      {"missing and cannot be created", false, "", false, true, zero, false, ""},
      {"36 bytes", true, Bytes(full), false, false, full, true, Bytes(full)},
      {"10 bytes: the start of the name", true, ten, false, false, tenLoaded, true, ten},
      {"longer than 36 bytes", true, Bytes(full) + "tail", false, false, full, true, Bytes(full) + "tail"},
      {"exists but cannot be read: left alone", true, Bytes(full), true, false, zero, true, Bytes(full)},
  };
  for (const Case& c : cases) {
    system = TestSystem();
    InstallFakeSystem(system);
    // The cases share one file name. Without this, the file created by the first case would still
    // exist in the second, which needs it missing.
    std::remove(RecordFileName);
    if (c.exists) WriteAll(RecordFileName, c.contents);
    system.openForReading = c.readFails ? FailToOpen : nullptr;
    system.createNewFile = c.createFails ? FailToOpen : nullptr;
    game->bestRecord = MakeRecord("STALE", 1, 1, 1);
    delete game;
    game = new Game(nullptr, nullptr, WellOriginX, WellOriginY);
    game->LoadRecord(system);
    EXPECT_EQ(Bytes(game->bestRecord), Bytes(c.loaded)) << c.what;
    EXPECT_EQ(Exists(RecordFileName), c.fileAfter) << c.what;
    if (c.fileAfter) {
      EXPECT_EQ(ReadAll(RecordFileName), c.contentsAfter) << c.what;
    }
  }
}

TEST_F(RecordTest, CreateNewFileRefusesAnExistingFile) {
  WriteAll(RecordFileName, "keep me");
  // A plain "wb" open would succeed here and empty the file. The null stream and the unchanged
  // text together show that creation is exclusive.
  EXPECT_EQ(realSystem.CreateNewFile(RecordFileName), nullptr);
  EXPECT_EQ(ReadAll(RecordFileName), "keep me");
}

TEST_F(RecordTest, OfferAsksForANameOnlyForAHigherScore) {
  const HighScoreRecord old = MakeRecord("OLDNAME", 3, 500, 2);
  // The edit box ends the name with a NUL and leaves the bytes after it as they were.
  HighScoreRecord emptyName = MakeRecord("OLDNAME", 4, 900, 6);
  // Clears one byte, so the expected name is a NUL followed by "LDNAME". The comparison covers
  // those later bytes too.
  emptyName.name[0] = '\0';
  struct Case {
    const char* what;
    int score;
    // 1 saves under the typed name, 0 declines, and -1 stands for a dialog that could not be
    // shown, which still saves but keeps the old name.
    intptr_t dialogResult;
    const char* typedName;
    int dialogCalls;
    uint32_t pause;
    HighScoreRecord after;
  } cases[] = {
      {"equal score: no dialog, the pause", 500, 1, "X", 0, 700, old},
      {"lower score", 20, 1, "X", 0, 700, old},
      {"NOT SAVE: nothing changes, no pause", 900, 0, "X", 1, 0, old},
      {"SAVE", 900, 1, "NEWNAME", 1, 0, MakeRecord("NEWNAME", 4, 900, 6)},
      {"SAVE with an empty name", 900, 1, "", 1, 0, emptyName},
      {"dialog cannot be shown: saved under the old name", 900, -1, "X", 1, 0, MakeRecord("OLDNAME", 4, 900, 6)},
  };
  for (const Case& c : cases) {
    // The dialog calls and the time slept are compared per case, not as running totals, so each
    // case needs a fresh start.
    system = TestSystem();
    InstallFakeSystem(system);
    WriteAll(RecordFileName, Bytes(old));
    game->bestRecord = old;
    fakeSystem.dialogResult = c.dialogResult;
    fakeSystem.dialogName = c.typedName;
    FinishGame(4, c.score, 6);
    EXPECT_EQ(game->state, Title) << c.what;
    EXPECT_EQ(fakeSystem.dialogCalls, c.dialogCalls) << c.what;
    EXPECT_EQ(fakeSystem.slept, c.pause) << c.what;
    EXPECT_EQ(Bytes(game->bestRecord), Bytes(c.after)) << c.what;
    // The file must agree with the record in memory whether or not the case saved: after a refusal
    // both still hold the old record.
    EXPECT_EQ(ReadAll(RecordFileName), Bytes(c.after)) << c.what;
    EXPECT_FALSE(Exists(TemporaryRecordName)) << c.what;
  }
}

TEST_F(RecordTest, EmptyRecordAndAScorelessGameGiveNoDialog) {
  game->LoadRecord(system);
  // With no file the loaded best score is 0, and a score of 0 does not beat it, because the
  // comparison is strict. The game takes the 700 ms pause instead.
  FinishGame(1, 0, 0);
  EXPECT_EQ(fakeSystem.dialogCalls, 0);
  EXPECT_EQ(fakeSystem.slept, 700u);
}

TEST_F(RecordTest, SavedFileHoldsTheLittleEndianLayout) {
  game->LoadRecord(system);
  fakeSystem.dialogResult = 1;
  fakeSystem.dialogName = "ACE";
  // The four bytes of this score all differ, so their order shows in the file: 0x01020304 must
  // appear as 04 03 02 01 at offset 28.
  FinishGame(2, 0x01020304, 3);
  const std::string file = ReadAll(RecordFileName);
  ASSERT_EQ(file.size(), 36u);
  // The explicit length keeps the NUL in the expected string; built from the literal alone, it
  // would end after "ACE".
  EXPECT_EQ(file.substr(0, 4), std::string("ACE\0", 4));
  EXPECT_EQ(file.substr(24, 4), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(file.substr(28, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(file.substr(32, 4), std::string("\x03\0\0\0", 4));
}

TEST_F(RecordTest, SaveWritesFlushesToTheDeviceClosesThenReplaces) {
  const HighScoreRecord old = MakeRecord("OLDNAME", 3, 500, 2);
  const HighScoreRecord saved = MakeRecord("NEWNAME", 4, 900, 6);
  const std::vector<std::string> allSteps = {"open", "flush after the write", "replace after the close"};
  struct Case {
    const char* what;
    bool flushSucceeds;
    // When the flush fails the list ends after two steps: the replace must not be attempted, since
    // the new file may not have reached the device.
    std::vector<std::string> steps;
    HighScoreRecord fileAfter;
  } cases[] = {
      {"the flush succeeds", true, allSteps, saved},
      {"the flush fails: the old file stays", false, {allSteps[0], allSteps[1]}, old},
  };
  for (const Case& c : cases) {
    system = TestSystem();
    InstallFakeSystem(system);
    WriteAll(RecordFileName, Bytes(old));
    game->bestRecord = old;
    system.openForWriting = OpenNotingTheStep;
    system.flushToDevice = FlushNotingTheStep;
    system.replaceFile = ReplaceNotingTheStep;
    saveSteps.clear();
    recordBeingSaved = Bytes(saved);
    flushSucceeds = c.flushSucceeds;
    fakeSystem.dialogResult = 1;
    fakeSystem.dialogName = "NEWNAME";
    FinishGame(4, 900, 6);
    EXPECT_EQ(saveSteps, c.steps) << c.what;
    EXPECT_EQ(ReadAll(RecordFileName), Bytes(c.fileAfter)) << c.what;
    EXPECT_FALSE(Exists(TemporaryRecordName)) << c.what;
    // Holds in both cases: a failed save costs the file, not the new record in memory.
    EXPECT_EQ(Bytes(game->bestRecord), Bytes(saved)) << c.what;
  }
}

// The real flush says what the system answers: a file written to flushes; a stream the
// system cannot flush (read-only on Windows, a pipe elsewhere) does not.
TEST_F(RecordTest, RealFlushToTheDeviceReportsTheSystemsAnswer) {
  std::FILE* file = std::fopen(TemporaryRecordName.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite("x", 1, 1, file), 1u);
  // Moves the byte from the stream's buffer to the system, so that the device flush has something
  // to pass on.
  ASSERT_EQ(std::fflush(file), 0);
  EXPECT_TRUE(realSystem.FlushToDevice(file));
  std::fclose(file);
#ifdef _WIN32
  file = std::fopen(TemporaryRecordName.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(realSystem.FlushToDevice(file));
  std::fclose(file);
#else
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  file = fdopen(ends[1], "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(realSystem.FlushToDevice(file));
  // Closing the stream also closes ends[1], which it took over through fdopen, so just the reading
  // end is left to close.
  std::fclose(file);
  close(ends[0]);
#endif
}

TEST_F(RecordTest, FailedSaveLeavesThePreviousFileIntact) {
  const HighScoreRecord old = MakeRecord("OLDNAME", 3, 500, 2);
  struct Case {
    const char* what;
    std::FILE* (*openForWriting)(const char*);
    bool (*replaceFile)(const char*, const char*);
    // Puts a directory under the temporary name, so that the real system's own open for writing
    // fails.
    bool temporaryIsDirectory;
  } cases[] = {
      {"new file cannot be created", FailToOpen, nullptr, false},
      {"new file's name is taken by a directory", nullptr, nullptr, true},
      {"short write", OpenRefusingWrites, nullptr, false},
#ifndef _WIN32
      {"flush fails", OpenFullDevice, nullptr, false},
#endif
      {"replace fails", nullptr, FailToReplace, false},
  };
  for (const Case& c : cases) {
    system = TestSystem();
    InstallFakeSystem(system);
    WriteAll(RecordFileName, Bytes(old));
    if (c.temporaryIsDirectory) {
      ASSERT_TRUE(MakeDirectory(TemporaryRecordName));
    }
    game->bestRecord = old;
    // A null entry falls back to the real system, so each case breaks one step and leaves the
    // others working.
    system.openForWriting = c.openForWriting;
    system.replaceFile = c.replaceFile;
    fakeSystem.dialogResult = 1;
    fakeSystem.dialogName = "NEWNAME";
    FinishGame(4, 900, 6);
    EXPECT_EQ(ReadAll(RecordFileName), Bytes(old)) << c.what;
    EXPECT_EQ(Bytes(game->bestRecord), Bytes(MakeRecord("NEWNAME", 4, 900, 6))) << c.what;
    if (c.temporaryIsDirectory) {
      // rmdir succeeds just for an existing, empty directory, which shows that the failed save did
      // not remove it. It also frees the name for the next case.
      EXPECT_EQ(rmdir(TemporaryRecordName.c_str()), 0) << c.what;  // still there, and empty
    } else {
      EXPECT_FALSE(Exists(TemporaryRecordName)) << c.what;
    }
  }
}

}  // namespace
