#ifndef QK_TESTS_GAME_GAME_FIXTURE_H
#define QK_TESTS_GAME_GAME_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/layout.h"
#include "game/world.h"
#include "input/keyboard.h"
#include "tests/game/fake_system.h"

struct BoardCell {
  int column;
  int row;
  int color;
};

// A world's keyboard and game, driven one frame at a time as the main loop does, with a
// keyboard snapshot in place of the device read and a scripted operating system.
class GameFixture : public ::testing::Test {
 protected:
  // The system the rules are handed: the fake's dialog, close and clock, the real files.
  TestSystem system;
  void SetUp() override {
    InstallFakeSystem(system);
    NewWorld();
  }

  // The program as it starts: a new keyboard and game, the counters at zero.
  void NewWorld() {
    world = std::make_unique<World>(MainWindow(), nullptr, WellOriginX, WellOriginY);
    game = &world->game;
    keyboard = &world->keyboard;
    game->fallCounter = 0;
    game->clearTick = 0;
  }

  void TearDown() override {
    game = nullptr;
    keyboard = nullptr;
    world.reset();
  }

  // A made-up handle that just has to be recognised when a close request is recorded.
  static WindowHandle MainWindow() { return reinterpret_cast<WindowHandle>(static_cast<intptr_t>(0x5150)); }

  // One frame with these keys down.
  void Frame(std::initializer_list<int> keys = {}) {
    uint8_t snapshot[256] = {};
    for (int key : keys) snapshot[key] = 0x80;
    keyboard->UpdateFromSnapshot(snapshot);
    HandleGlobalKeys(*game, *keyboard, system);
    game->Step(*keyboard, system);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void StartGame() {
    Frame({DIK_F1});
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(game->state, Falling);
  }

  std::unique_ptr<World> world;
  Game* game = nullptr;
  Keyboard* keyboard = nullptr;

  void FillBoard(const std::vector<BoardCell>& cells) {
    for (const BoardCell& cell : cells) game->board->cells[cell.row][cell.column] = cell.color;
  }

  // The board as 12 strings of 6 digits, row 0 first.
  std::vector<std::string> BoardRows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < 12; ++row) {
      std::string line;
      for (int column = 0; column < 6; ++column) line += static_cast<char>('0' + game->board->GetCell(column, row));
      rows.push_back(line);
    }
    return rows;
  }

  static std::vector<BoardCell> CellsOf(const Piece* piece) {
    std::vector<BoardCell> cells;
    for (int i = 0; i < 3; ++i) cells.push_back({piece->GetColumn(i), piece->GetRow(i), piece->GetColor(i)});
    return cells;
  }

  static std::vector<BoardCell> ElementsOf(const CellList* list) {
    std::vector<BoardCell> cells;
    for (int i = 0; i < list->Count(); ++i) cells.push_back({list->GetColumn(i), list->GetRow(i), list->GetColor(i)});
    return cells;
  }
};

inline bool operator==(const BoardCell& a, const BoardCell& b) {
  return a.column == b.column && a.row == b.row && a.color == b.color;
}

inline std::ostream& operator<<(std::ostream& out, const BoardCell& cell) {
  return out << "(" << cell.column << "," << cell.row << ":" << cell.color << ")";
}

#endif
