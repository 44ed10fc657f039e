// Record files of every length up to 64 bytes and of hostile contents, loaded by
// the game and drawn on the title screen of a real display under Wine. Loading
// takes at most the 36 bytes of the record, the drawing takes nothing past the
// 24 bytes of the name, and neither touches the file.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "shell/program.h"
#include "display/display_device.h"
#include "game/game.h"
#include "game/high_score_record.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "presentation/composition.h"
#include "tests/presentation/frame_fixture.h"
#include "tests/support/test_program.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t longestFile = 64;
// The panel's name row, and every row above it; what is drawn below it shows the
// level, score and longest chain.
constexpr int belowNameRow = 330;
constexpr int nameX = 105;

enum class Content { Zero, Random, AllOnes };

const char* Describe(Content content) {
  switch (content) {
    case Content::Zero: return "zero";
    case Content::Random: return "random";
    case Content::AllOnes: return "0xFF";
  }
  return "?";
}

Bytes MakeContents(Content content, size_t length) {
  Bytes bytes(length, content == Content::AllOnes ? 0xFF : 0x00);
  if (content == Content::Random) {
    std::mt19937 random(0x5EED0000u + static_cast<uint32_t>(length));
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 24);
  }
  return bytes;
}

void WriteRecordFile(const Bytes& bytes) {
  std::ofstream file(RecordFileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadRecordFile() {
  std::ifstream file(RecordFileName, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The first 36 bytes of the file, the rest of the record zero.
HighScoreRecord ExpectedRecord(const Bytes& file) {
  HighScoreRecord record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, file.data(), std::min(file.size(), sizeof record));
  return record;
}

int DifferentPixels(const Frame& a, const Frame& b, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!(a.At(x, y) == b.At(x, y))) ++count;
    }
  }
  return count;
}

// Every byte of the three numbers changed, none of them zero.
HighScoreRecord WithOtherNumbers(HighScoreRecord record) {
  const auto other = [](int32_t value) {
    const int32_t changed = value ^ 0x01010101;
    return changed != 0 ? changed : value ^ 0x02020202;
  };
  record.level = other(record.level);
  record.score = other(record.score);
  record.maxChain = other(record.maxChain);
  return record;
}

class RecordFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RecordMessageBoxes();
    program.mainWindow = SharedTestWindow();
    // Drawing needs the display alone: no keyboard is given to the asset set to open.
    const HRESULT result = program.InitDirectDraw(program.mainWindow, GetModuleHandleA(nullptr), PictureWidth, PictureHeight);
    ASSERT_TRUE(SUCCEEDED(result)) << std::hex << result;
    world = new World(nullptr, nullptr, WellOriginX, WellOriginY);
    noRecord = new Frame(DrawTitle());
  }
  static void TearDownTestSuite() {
    delete noRecord;
    noRecord = nullptr;
    delete world;
    world = nullptr;
    program.ReleaseAssets();
    program.mainWindow = nullptr;
  }

  static Frame DrawTitle() {
    world->counters = PictureCounters();
    program.display->FillBackBuffer(0);
    DrawGameFrame(*world);
    Frame frame;
    EXPECT_TRUE(frame.Read(program.display->BackBufferSurface()));
    return frame;
  }

  static Frame DrawTitleWith(const HighScoreRecord& record) {
    world->game.bestRecord = record;
    return DrawTitle();
  }

  // Loads the file as the game does at start-up and draws the title screen from it.
  static void LoadAndDraw(const Bytes& file) {
    WriteRecordFile(file);
    delete world;
    world = new World(nullptr, nullptr, WellOriginX, WellOriginY);  // the record starts all zero
    world->game.LoadRecord(*program.programSystem);
    const HighScoreRecord expected = ExpectedRecord(file);
    ASSERT_EQ(0, std::memcmp(&expected, &world->game.bestRecord, sizeof world->game.bestRecord)) << "the record is not the file's first bytes";
    const HighScoreRecord loaded = world->game.bestRecord;

    const Frame frame = DrawTitle();
    if (loaded.level == 0) {
      EXPECT_EQ(0, DifferentPixels(*noRecord, frame, 0, frame.height)) << "no record, no panel";
    } else {
      EXPECT_LT(0, DifferentPixels(*noRecord, frame, 0, belowNameRow)) << "a record shows its panel";
      const Frame otherNumbers = DrawTitleWith(WithOtherNumbers(loaded));
      EXPECT_EQ(0, DifferentPixels(frame, otherNumbers, 0, belowNameRow))
          << "the name row shows bytes past the name";
    }
    EXPECT_EQ(file, ReadRecordFile()) << "loading or drawing changed the file";
    EXPECT_FALSE(FileExists(std::string(RecordFileName) + ".tmp"));
  }

  static Frame* noRecord;
  static World* world;
};

Frame* RecordFileTest::noRecord = nullptr;
World* RecordFileTest::world = nullptr;

TEST_F(RecordFileTest, EveryLengthAndContentLoadsAtMost36BytesAndDrawsNoMoreThanTheName) {
  int filesTried = 0;
  int withPanel = 0;
  for (Content content : {Content::Zero, Content::Random, Content::AllOnes}) {
    for (size_t length = 0; length <= longestFile; ++length) {
      SCOPED_TRACE(std::string(Describe(content)) + " contents, " + std::to_string(length) + " bytes");
      LoadAndDraw(MakeContents(content, length));
      ++filesTried;
      if (world->game.bestRecord.level != 0) ++withPanel;
      if (HasFatalFailure()) return;
    }
  }
  std::printf("record files tried: %d (lengths 0-%zu, zero, random and 0xFF contents), %d drawn with a panel\n",
              filesTried, longestFile, withPanel);
}

// The panel's name font at its size; the name's glyphs are narrow so that all 24
// and whatever a reader past them would take fit on the screen.
int NameWidth(const char* text) {
  HDC context = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(20, 7, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Comic Sans MS");
  HGDIOBJ previous = SelectObject(context, font);
  SIZE size = {};
  GetTextExtentPoint32A(context, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(context, previous);
  DeleteObject(font);
  DeleteDC(context);
  return size.cx;
}

TEST_F(RecordFileTest, ANameOf24BytesWithoutANulIsDrawnWhole) {
  HighScoreRecord record;
  std::memset(record.name, 'i', sizeof record.name);
  std::memcpy(&record.level, "MMMM", 4);  // what a reader past the name would draw next
  record.score = 4321;
  record.maxChain = 3;
  ASSERT_LT(nameX + NameWidth("iiiiiiiiiiiiiiiiiiiiiiiiMMMM"), PictureWidth) << "a reader past the name would draw off-screen";

  const Bytes file(reinterpret_cast<const uint8_t*>(&record), reinterpret_cast<const uint8_t*>(&record + 1));
  LoadAndDraw(file);
  const Frame whole = DrawTitleWith(record);

  HighScoreRecord shorter = record;
  shorter.name[23] = '\0';
  EXPECT_LT(0, DifferentPixels(whole, DrawTitleWith(shorter), 0, belowNameRow)) << "the 24th byte is drawn";

  HighScoreRecord otherNext = record;
  std::memcpy(&otherNext.level, "LLLL", 4);
  EXPECT_EQ(0, DifferentPixels(whole, DrawTitleWith(otherNext), 0, belowNameRow)) << "nothing past the 24th byte is drawn";
}

}  // namespace
