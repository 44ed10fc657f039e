// The picture of chosen game states, composed the same way on every platform: the host
// and the Windows build must both compose exactly the pictures in pictures.expect, which
// the Windows build's display tests draw. Set QK_WRITE_PICTURES=1 to write the file anew
// after a deliberate change to the composition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "presentation/composition.h"
#include "presentation/frame_picture.h"
#include "presentation/sprite_table.h"

#ifndef QK_PICTURES_EXPECT
#error "QK_PICTURES_EXPECT names the committed pictures file"
#endif

namespace {

// Cell 0 is the lowest and rows grow downwards: a bottomRow of 3 fills rows 3, 2 and 1, and -1
// gives -1, -2 and -3, above the well.
void PutPiece(Piece* piece, int column, int bottomRow, int c0, int c1, int c2) {
  const int colours[3] = {c0, c1, c2};
  for (int i = 0; i < 3; ++i) {
    piece->cells[i].color = colours[i];
    piece->cells[i].column = column;
    piece->cells[i].row = bottomRow - i;
  }
}

void Record(Game& game, int level, int score, int chain, const char* name) {
  game.bestRecord = {};
  game.bestRecord.level = level;
  game.bestRecord.score = score;
  game.bestRecord.maxChain = chain;
  // strncpy pads a short name with zeros up to the field's size and adds no terminator to a name
  // that fills it.
  std::strncpy(game.bestRecord.name, name, sizeof game.bestRecord.name);
}

void PlayState(World& world) {
  Game& game = world.game;
  game.Reset();
  game.board->cells[11][0] = 1;
  game.board->cells[11][1] = 2;
  game.board->cells[10][0] = 3;
  game.board->cells[11][5] = 5;
  PutPiece(game.piece, 2, 3, 4, 5, 1);
  game.nextPiece = new Piece(Board::Columns(), Board::Rows());
  PutPiece(game.nextPiece, 2, -1, 2, 3, 4);
  game.score = 420;
  game.maxChain = 2;
  game.level = 3;
  game.fallInterval = 40;
  game.levelTimer = 1200;
  // Equal to the level, so the drawing sees no change of level; the level-blink state sets 2 here
  // to make one.
  world.counters.lastDrawnLevel = 3;
}

void ClearState(World& world, int phase) {
  Game& game = world.game;
  PlayState(world);
  // PlayState begins with Reset, so what the clearing adds has to come after it.
  game.state = Clearing;
  game.clearPhase = phase;
  game.chain = 4;
  // Column, row, colour, the other way round from cells[row][column]: (1, 11, 2) is the block
  // PlayState puts at cells[11][1].
  game.clearSet->AddUnique(0, 11, 1);
  game.clearSet->AddUnique(1, 11, 2);
  game.clearSet->AddUnique(5, 0, 3);
}

// Each state, made from a fresh game with fresh drawing counters.
const std::map<std::string, std::function<void(World&)>>& States() {
  static const std::map<std::string, std::function<void(World&)>> states = {
      {"title", [](World&) {}},
      {"title-prompt-off", [](World& world) { world.counters.titleBlinkTick = 31; }},
      {"title-with-record", [](World& world) { Record(world.game, 4, 12345, 3, "Kavo"); }},
      {"title-record-name-of-24-bytes",
       [](World& world) {
         Record(world.game, 2, 70, 1, "");
         // Fills the field to its last byte, leaving no zero to end the name, so the composition
         // has to stop at the field's size.
         std::memset(world.game.bestRecord.name, 'W', sizeof world.game.bestRecord.name);
       }},
      {"falling", PlayState},
      {"dropping",
       [](World& world) {
         PlayState(world);
         world.game.state = Dropping;
         world.game.dropOffsetY = 137;
       }},
      {"clear-phase-1", [](World& world) { ClearState(world, 1); }},
      {"clear-phase-2", [](World& world) { ClearState(world, 2); }},
      {"clear-phase-3", [](World& world) { ClearState(world, 3); }},
      {"clear-phase-4", [](World& world) { ClearState(world, 4); }},
      {"level-blink",
       [](World& world) {
         PlayState(world);
         world.counters.lastDrawnLevel = 2;
       }},
      {"game-over",
       [](World& world) {
         PlayState(world);
         world.game.state = GameOver;
       }},
  };
  return states;
}

class CompositionTest : public ::testing::Test {
 protected:
  // A fresh world, with no record and the drawing's counters at their start.
  void SetUp() override {
    world = std::make_unique<World>(nullptr, nullptr, WellOriginX, WellOriginY);
    world->game.bestRecord = {};
  }
  void TearDown() override { world.reset(); }

  // Expects a fresh world, since a state sets only what differs from one. An unknown name throws
  // from at().
  std::string Compose(const std::string& state) {
    States().at(state)(*world);
    // The state's frame steps the counters, as every frame does before it is composed.
    world->counters.Step(world->game);
    FramePicture picture;
    ComposeFrame(world->game, world->counters, picture);
    return picture.Describe();
  }

  std::unique_ptr<World> world;
};

// pictures.expect: "== NAME" and the picture's lines, for each state.
std::map<std::string, std::string> ReadExpected() {
  std::map<std::string, std::string> pictures;
  // Binary here and in the writing, so that line ends are the same bytes on each platform. A file
  // that cannot be opened gives an empty map.
  std::ifstream in(QK_PICTURES_EXPECT, std::ios::binary);
  std::string line;
  // Points into the map, whose elements stay where they are when others are added. Lines before
  // the first heading have no picture and are dropped.
  std::string* current = nullptr;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can match at the start alone. A picture's own line must
    // therefore not begin with these characters.
    if (line.rfind("== ", 0) == 0) {
      current = &pictures[line.substr(3)];
    } else if (current != nullptr) {
      *current += line + '\n';
    }
  }
  return pictures;
}

TEST_F(CompositionTest, EveryStateComposesItsCommittedPicture) {
  std::map<std::string, std::string> composed;
  for (const auto& state : States()) {
    // The test framework sets up once for the whole test, so the world is made anew by hand;
    // otherwise one state's changes would show in the next.
    TearDown();
    SetUp();
    composed[state.first] = Compose(state.first);
  }
  const char* write = std::getenv("QK_WRITE_PICTURES");
  if (write != nullptr && std::strcmp(write, "1") == 0) {
    std::ofstream out(QK_PICTURES_EXPECT, std::ios::binary);
    // Nothing is put between pictures, so each description has to end with a line end for the next
    // heading to start a line.
    for (const auto& picture : composed) out << "== " << picture.first << '\n' << picture.second;
  }
  // Read after the writing, so a run that writes the file compares with what it has just written.
  const std::map<std::string, std::string> expected = ReadExpected();
  for (const auto& picture : composed) {
    ASSERT_EQ(1u, expected.count(picture.first)) << picture.first << " is not in the pictures file";
    EXPECT_EQ(expected.at(picture.first), picture.second) << "the picture of " << picture.first;
  }
  // With each composed name found above, a different size means that the file holds a state that
  // States lacks.
  EXPECT_EQ(expected.size(), composed.size());
}

TEST_F(CompositionTest, BlinkAndRollingScoreAdvanceWithEveryFrameAndComposingChangesNothing) {
  FramePicture first;
  FramePicture again;
  FramePicture later;
  Game& game = world->game;
  PictureCounters& counters = world->counters;
  counters.Step(game);
  ComposeFrame(game, counters, first);
  ComposeFrame(game, counters, again);
  EXPECT_EQ(first, again) << "a frame composed twice is the same picture";
  // The tick starts at 1 and the one Step made it 2; the 30 steps below bring it to 32.
  EXPECT_EQ(2, counters.titleBlinkTick) << "composing moved no counter";
  for (int i = 1; i < 31; ++i) counters.Step(game);
  ComposeFrame(game, counters, later);
  EXPECT_EQ(32, counters.titleBlinkTick);
  EXPECT_NE(first, later) << "the prompt is gone in the 31st frame";

  PlayState(*world);
  for (int i = 0; i < 3; ++i) counters.Step(game);
  // PlayState sets a score of 420 but leaves the shown score alone: three steps bring it to 30, 10
  // a frame.
  EXPECT_EQ(30, counters.shownScore);
}

// Any one field of any kind of call, changed, makes another picture.
TEST(FramePictureTest, ChangingAnyFieldOfACallChangesThePicture) {
  auto text = [](FramePicture& p, const char* words, int x, int y, int h, int w, int wt, Colour c, const char* face) {
    p.AddText(words, x, y, h, w, wt, c, face);
  };
  auto box = [](FramePicture& p, int x, int y, int w, int h, int pen, Colour pc, Colour bc) {
    p.AddBox(x, y, w, h, pen, pc, bc);
  };
  // One call of each kind, so that a changed call can take the place of exactly one.
  const std::function<void(FramePicture&)> base = [&](FramePicture& p) {
    text(p, "SCORE:", 63, 465, 0, 5, 500, 0xF0F0F0, "Comic Sans MS");
    box(p, 20, 100, 180, 360, 3, 0x9696FA, 0);
    p.AddSprite(50, 130, 4);
  };
  // Each entry differs from the base in one argument: eight for the text, seven for the box, three
  // for the sprite. A new field of a call needs an entry here.
  const std::function<void(FramePicture&)> changes[] = {
      [&](FramePicture& p) { text(p, "SCORE;", 63, 465, 0, 5, 500, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 64, 465, 0, 5, 500, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 466, 0, 5, 500, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 465, 1, 5, 500, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 465, 0, 6, 500, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 465, 0, 5, 600, 0xF0F0F0, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 465, 0, 5, 500, 0xF0F0F1, "Comic Sans MS"); },
      [&](FramePicture& p) { text(p, "SCORE:", 63, 465, 0, 5, 500, 0xF0F0F0, "Comic Neue"); },
      [&](FramePicture& p) { box(p, 21, 100, 180, 360, 3, 0x9696FA, 0); },
      [&](FramePicture& p) { box(p, 20, 101, 180, 360, 3, 0x9696FA, 0); },
      [&](FramePicture& p) { box(p, 20, 100, 181, 360, 3, 0x9696FA, 0); },
      [&](FramePicture& p) { box(p, 20, 100, 180, 361, 3, 0x9696FA, 0); },
      [&](FramePicture& p) { box(p, 20, 100, 180, 360, 1, 0x9696FA, 0); },
      [&](FramePicture& p) { box(p, 20, 100, 180, 360, 3, 0x9696FB, 0); },
      [&](FramePicture& p) { box(p, 20, 100, 180, 360, 3, 0x9696FA, 1); },
      [&](FramePicture& p) { p.AddSprite(51, 130, 4); },
      [&](FramePicture& p) { p.AddSprite(50, 131, 4); },
      [&](FramePicture& p) { p.AddSprite(50, 130, 5); },
  };
  FramePicture reference;
  base(reference);
  FramePicture same;
  base(same);
  EXPECT_EQ(reference, same);
  for (size_t i = 0; i < std::size(changes); ++i) {
    // The changed call takes the place of the one of its kind.
    FramePicture changed;
    // A scratch picture that holds the changed call alone, to learn its kind.
    FramePicture calls;
    changes[i](calls);
    const PictureCall::Kind kind = calls.Calls()[0].kind;
    if (kind == PictureCall::Kind::Text) changes[i](changed); else text(changed, "SCORE:", 63, 465, 0, 5, 500, 0xF0F0F0, "Comic Sans MS");
    if (kind == PictureCall::Kind::Box) changes[i](changed); else box(changed, 20, 100, 180, 360, 3, 0x9696FA, 0);
    if (kind == PictureCall::Kind::Sprite) changes[i](changed); else changed.AddSprite(50, 130, 4);
    EXPECT_NE(reference, changed) << "change " << i;
    // The description must differ too, because the committed pictures are compared as text: a
    // field it left out could change unnoticed.
    EXPECT_NE(reference.Describe(), changed.Describe()) << "change " << i;
  }
  // The same three calls as the base with the sprite moved to the front.
  FramePicture reordered;
  reordered.AddSprite(50, 130, 4);
  text(reordered, "SCORE:", 63, 465, 0, 5, 500, 0xF0F0F0, "Comic Sans MS");
  box(reordered, 20, 100, 180, 360, 3, 0x9696FA, 0);
  EXPECT_NE(reference, reordered) << "the order of the calls is part of the picture";
}

}  // namespace
