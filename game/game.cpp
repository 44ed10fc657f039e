/*
 * Drives the game as a state machine that Step advances by one frame. A falling piece locks
 * directly or after a drop animation; locking either starts a clear or hands play to the next
 * piece, and a clear repeats for as long as the settled board yields new matches. The next piece
 * is created while the current one is still in play, so the player can already steer it during
 * drops and clears. Game over lasts one Step, which offers the record or pauses and then returns
 * to the title.
 */
#include "game/game.h"

#include <cstring>

#include "game/layout.h"
#include "input/keyboard.h"

namespace {

constexpr uint32_t GameOverPauseMilliseconds = 700;

// Sleeps instead of spinning through the pause, which would keep a processor core busy.
void PauseAfterGameOver(System& system) {
  uint32_t start = system.Milliseconds();
  for (;;) {
    // Unsigned subtraction stays right when the counter wraps: from 4294967200 to 100 it gives
    // 196. If Sleep returns early, the loop sleeps for the remainder.
    uint32_t elapsed = system.Milliseconds() - start;
    if (elapsed >= GameOverPauseMilliseconds) return;
    system.Sleep(GameOverPauseMilliseconds - elapsed);
  }
}

}  // namespace

// chain, dropTargetRow and dropOffsetY start at 0 like every other number: nothing reads an unset field.
Game::Game(WindowHandle window, InstanceHandle instance, int originX, int originY)
    : piece(nullptr),
      nextPiece(nullptr),
      board(nullptr),
      clearSet(nullptr),
      originX(originX),
      originY(originY),
      state(Title),
      dropPhase(0),
      dropTargetRow(0),
      dropOffsetY(0),
      clearPhase(0),
      chain(0),
      fallInterval(0),
      levelTimer(0),
      maxChain(0),
      score(0),
      level(0),
      fallCounter(0),
      clearTick(0),
      random(0),
      bestRecord(),
      window(window),
      instance(instance) {
  board = new Board();
  piece = new Piece(Board::Columns(), Board::Rows());
  clearSet = new CellList();
}

// The generator's state is copied too, so a copy stepped ahead deals the same pieces as the
// original will.
Game::Game(const Game& other)
    : piece(new Piece(*other.piece)),
      nextPiece(other.nextPiece != nullptr ? new Piece(*other.nextPiece) : nullptr),
      board(new Board(*other.board)),
      clearSet(new CellList(*other.clearSet)),
      originX(other.originX),
      originY(other.originY),
      state(other.state),
      dropPhase(other.dropPhase),
      dropTargetRow(other.dropTargetRow),
      dropOffsetY(other.dropOffsetY),
      clearPhase(other.clearPhase),
      chain(other.chain),
      fallInterval(other.fallInterval),
      levelTimer(other.levelTimer),
      maxChain(other.maxChain),
      score(other.score),
      level(other.level),
      fallCounter(other.fallCounter),
      clearTick(other.clearTick),
      random(other.random),
      bestRecord(other.bestRecord),
      window(other.window),
      instance(other.instance) {}

Game::~Game() {
  delete piece;
  delete nextPiece;
  delete board;
  delete clearSet;
}

void Game::Reset() {
  // Reseeded before SpawnFirst, which draws the first piece from it.
  random = Random(0);
  piece->SpawnFirst(random);
  board->Clear();
  clearSet->Clear();
  delete nextPiece;
  nextPiece = nullptr;
  state = Falling;
  dropPhase = 0;
  clearPhase = 0;
  fallInterval = StartingFallInterval;
  levelTimer = 0;
  maxChain = 0;
  score = 0;
  level = 1;
}

void Game::Step(const Keyboard& keys, System& system) {
  if (state != Title && state != GameOver) AdvanceLevelTimer();
  switch (state) {
    case Title:
      if (keys.GetState(DIK_F1) == Pressed) Reset();
      fallCounter = 0;
      break;
    case Falling:
      HandleFallingKeys(keys);
      if (keys.GetState(DIK_SPACE) == Pressed) {
        dropTargetRow = board->LandingRow(piece);
        // A piece already resting on its landing row starts no drop; it stays in Falling and locks
        // when the fall timer runs out.
        if (dropTargetRow > piece->GetRow(0)) {
          dropOffsetY = piece->GetRow(0) * CellSize;
          dropPhase = 1;
          state = Dropping;
        }
      }
      if (state != Dropping) {
        ++fallCounter;
        if (fallCounter >= fallInterval) {
          if (board->CanFall(piece)) {
            piece->MoveDown();
            EnsureNextPiece();
          } else {
            LockPiece();
          }
          fallCounter = 0;
        }
      }
      break;
    case Dropping:
      HandleNextPieceKeys(keys);
      StepDropping();
      break;
    case Clearing:
      HandleNextPieceKeys(keys);
      StepClearing();
      break;
    case GameOver:
      // The pause is only for a score that does not beat the record; otherwise the name dialog
      // takes its place.
      if (!OfferRecord(system)) PauseAfterGameOver(system);
      state = Title;
      break;
  }
}

void Game::AdvanceLevelTimer() {
  ++levelTimer;
  if (levelTimer >= FramesPerLevel) {
    ++level;
    // The interval goes 50, 45, 40 and so on, reaching 0 at level 11; from there the test in Step
    // passes on every frame.
    fallInterval -= FallIntervalStep;
    levelTimer = 0;
  }
}

void Game::HandleFallingKeys(const Keyboard& keys) {
  if (keys.IsFired(DIK_LEFT, DIK_NUMPAD4) && board->CanMoveLeft(piece)) piece->MoveLeft();
  if (keys.IsFired(DIK_RIGHT, DIK_NUMPAD6) && board->CanMoveRight(piece)) piece->MoveRight();
  // Down never locks a piece and leaves fallCounter alone, so a resting piece can still be moved
  // or rotated until the timed fall.
  if (keys.IsFired(DIK_DOWN, DIK_NUMPAD2) && board->CanFall(piece)) {
    piece->MoveDown();
    EnsureNextPiece();
  }
  if (keys.IsFired(DIK_UP, DIK_NUMPAD8)) piece->Rotate();
}

void Game::HandleNextPieceKeys(const Keyboard& keys) {
  if (nextPiece == nullptr) return;
  if (keys.IsFired(DIK_LEFT, DIK_NUMPAD4)) nextPiece->MoveLeft();
  if (keys.IsFired(DIK_RIGHT, DIK_NUMPAD6)) nextPiece->MoveRight();
  if (keys.IsFired(DIK_UP, DIK_NUMPAD8)) nextPiece->Rotate();
}

void Game::EnsureNextPiece() {
  if (nextPiece != nullptr) return;
  // Cell 2 is the top one, two rows above cell 0. During a drop the piece's rows are not updated
  // yet, so the pixel offset of cell 0 decides: two cells down means cell 2 has reached row 0.
  bool topCellInWell = (state == Dropping && dropOffsetY >= 2 * CellSize) ||
                       ((state == Falling || state == Clearing) && piece->GetRow(2) >= 0);
  if (!topCellInWell) return;
  nextPiece = new Piece(Board::Columns(), Board::Rows());
  nextPiece->SpawnRandom(random);
}

void Game::StepDropping() {
  switch (dropPhase) {
    case 1:
      dropOffsetY += 60;
      EnsureNextPiece();
      if (dropOffsetY >= dropTargetRow * CellSize) {
        dropOffsetY = dropTargetRow * CellSize;
        // Measured before SetRows overwrites the starting row. A drop of 6 rows rebounds by half a
        // cell, a twelfth of the distance.
        int rebound = (dropTargetRow - piece->GetRow(0)) * CellSize / 12;
        piece->SetRows(dropTargetRow);
        // From here until the drop ends, dropTargetRow holds a pixel offset, the top of the
        // rebound, and no longer a row.
        dropTargetRow = dropOffsetY - rebound;
        dropPhase = 2;
      }
      break;
    case 2:
      dropOffsetY -= 5;
      if (dropOffsetY <= dropTargetRow) {
        dropOffsetY = dropTargetRow;
        dropPhase = 3;
      }
      break;
    case 3: {
      int bottom = piece->GetRow(0) * CellSize;
      dropOffsetY += 5;
      if (dropOffsetY >= bottom) {
        dropOffsetY = bottom;
        dropPhase = 0;
        LockPiece();
      }
      break;
    }
    default:
      break;
  }
}

void Game::LockPiece() {
  bool placed = board->PlacePiece(piece);
  // Matches are looked for even when the piece did not fit entirely, since a clear may make room
  // for the rest. The piece is therefore kept, and StepClearing decides whether the game is over.
  if (board->FindMatches(clearSet)) {
    state = Clearing;
    clearPhase = 1;
    chain = 1;
    return;
  }
  state = placed ? Falling : GameOver;
  if (nextPiece != nullptr) {
    delete piece;
    piece = nextPiece;
    nextPiece = nullptr;
  }
}

void Game::StepClearing() {
  ++clearTick;
  // A phase lasts 6 frames. With clearTick at 0, a first clear runs from phase 1 to 5 in 24
  // frames, and a chained one, starting at -1, takes 36.
  if (clearTick >= 6) {
    ++clearPhase;
    clearTick = 0;
  }
  if (clearPhase < 5) return;

  board->RemoveCells(clearSet);
  board->Compact();
  SettleOverflow();
  // Scored before FindMatches, which is given the same clearSet for the next link of the chain.
  AddScore(chain);
  if (board->FindMatches(clearSet)) {
    clearPhase = -1;
    ++chain;
    return;
  }
  if (chain > maxChain) maxChain = chain;
  state = piece->IsEmpty() ? Falling : GameOver;
  if (nextPiece != nullptr) {
    delete piece;
    piece = nextPiece;
    nextPiece = nullptr;
  }
  clearPhase = 1;
  chain = 1;
}

void Game::SettleOverflow() {
  // Cells with colour 0 need no place any more; the first coloured one and those above it are
  // stacked from the lowest empty row of the column. With first 1 and emptyRow 2, cell 1 goes to
  // row 2 and cell 2 to row 1.
  int first = 0;
  while (first < 3 && piece->GetColor(first) == 0) ++first;
  if (first == 3) return;

  int column = piece->GetColumn(0);
  int emptyRow = 11;
  while (emptyRow >= 0 && board->GetCell(column, emptyRow) != 0) --emptyRow;
  if (emptyRow < 0) return;

  for (int i = first; i < 3; ++i) piece->SetRow(i, emptyRow - (i - first));
  EnsureNextPiece();
  board->PlacePiece(piece);
}

// In 64 bits and held at the largest int: a long chain at a high level passes 32 bits.
void Game::AddScore(int chain) {
  constexpr int64_t Highest = 2147483647;
  int64_t points = (10 * static_cast<int64_t>(level) + 20) * clearSet->Count();
  // Each further link triples the points: 3 cells at level 1 give 30 * 3 = 90, and 270 as the
  // second link. Stopping once past Highest keeps the product within 64 bits.
  for (int step = 1; step < chain && points <= Highest; ++step) points *= 3;
  int64_t total = score + points;
  score = static_cast<int>(total > Highest ? Highest : total);
}
