/*
 * Makes each frame and puts it in the window. DisplayFrame normally lets the game draw into
 * framePicture, compares that with shownPicture, the one last presented, and touches the back
 * buffer only when they differ or the window's copy can no longer be relied on. Game::Draw picks
 * the parts by the game's state and layers them from back to front. The blink counters advance as
 * a side effect of drawing, so the game has to be drawn exactly once per frame, even when nothing
 * is presented.
 */
#include "presentation/screens.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "display/display_device.h"
#include "display/sprite.h"
#include "game/game.h"
#include "game/layout.h"
#include "presentation/frame_picture.h"
#include "presentation/primitives.h"
#include "shell/assets.h"
#include "shell/error_box.h"
#include "shell/main_loop.h"

int titleBlinkTick = 1;
int levelFlashTick = 0;
int lastDrawnLevel = 1;
bool drawEveryFrame = false;

namespace {

constexpr const char* fontFace = "Comic Sans MS";

// The height and width are CreateFontA's: a height of 0 asks for the default height, and the width
// is the average character width.
struct TextStyle {
  int height;
  int width;
  int weight;
  COLORREF colour;
};

constexpr TextStyle titleWord1Style{55, 22, FW_BOLD, 0x00FAFAFA};
constexpr TextStyle titleWord2Style{65, 24, FW_BOLD, 0x00FAFAFA};
constexpr TextStyle promptStyle{0, 7, FW_MEDIUM, 0x00FAB47C};
constexpr TextStyle creditStyle{0, 8, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle homePageStyle{0, 6, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle panelLabelStyle{0, 6, FW_NORMAL, 0x00C8C8C8};
constexpr TextStyle panelValueStyle{20, 7, FW_NORMAL, 0x0084C8F6};
constexpr TextStyle watermarkWord1Style{45, 18, FW_BOLD, 0x00646464};
constexpr TextStyle watermarkWord2Style{55, 22, FW_BOLD, 0x00646464};
constexpr TextStyle statusLabelStyle{0, 5, FW_MEDIUM, 0x00F0F0F0};
constexpr TextStyle statusValueStyle{0, 8, FW_SEMIBOLD, 0x0000FFFF};
constexpr TextStyle gaugeLetterStyle{0, 5, FW_NORMAL, 0x00FAFAFA};
constexpr TextStyle chainNumberStyle{0, 5, FW_HEAVY, 0x00FFFFFF};
constexpr TextStyle gameOverStyle{40, 19, FW_BOLD, 0x00FAFAFA};

constexpr COLORREF wellFrameColour = 0x009696FA;
constexpr COLORREF panelOutlineColour = 0x00969696;
constexpr COLORREF black = 0x00000000;

constexpr int levelBlinkFrames = 20;
constexpr int titleBlinkCycle = 60;
constexpr int titleBlinkVisibleFrames = 30;

void Label(const char* text, int x, int y, const TextStyle& style) {
  DrawLabel(text, x, y, style.height, style.width, style.weight, style.colour, fontFace);
}

// The format must give at most 11 characters, the length of the lowest int; snprintf cuts off
// anything longer.
void NumberLabel(const char* format, int value, int x, int y, const TextStyle& style) {
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  Label(text, x, y, style);
}

// Level 0 marks an empty record, as play is counted from level 1.
bool RecordExists() { return bestRecord.level != 0; }

// The picture in the window, and the one the frame being made draws.
FramePicture shownPicture;
// Filled anew each frame; after a successful present it trades places with shownPicture.
FramePicture framePicture;
bool pictureShown = false;
// What it was shown with: another display or back buffer has not shown it.
DisplayDevice* shownDisplay = nullptr;
IDirectDrawSurface7* shownBackBuffer = nullptr;

// A null surface counts as not lost, so a missing one does not by itself force a redraw.
bool SurfaceLost(IDirectDrawSurface7* surface) {
  return surface != nullptr && surface->IsLost() == DDERR_SURFACELOST;
}

HRESULT Present() {
  HRESULT result = display->Present();
  if (FAILED(result)) return ShowErrorCode(mainWindow, "Present Failed", result);
  return S_OK;
}

}  // namespace

HRESULT DisplayFrame() {
  if (drawEveryFrame) {
    // This path keeps no picture to compare with, so the first frame after drawEveryFrame is
    // turned off has to be presented.
    pictureShown = false;
    display->FillBackBuffer(0);
    game->Draw();
    return Present();
  }
  // The game draws every frame, so that the drawing's own counters keep their pace;
  // only a frame whose picture differs from the window's is drawn and presented.
  framePicture.Clear();
  // While this is set the drawing calls add to framePicture and leave the back buffer alone. It
  // has to be null again before anything is really drawn.
  capturingPicture = &framePicture;
  game->Draw();
  capturingPicture = nullptr;
  IDirectDrawSurface7* const backBuffer = display->BackBufferSurface();
  // An equal picture is not enough to skip the frame: a new device, a new back buffer or a lost
  // surface means the window may no longer show it.
  if (pictureShown && framePicture == shownPicture && shownDisplay == display &&
      shownBackBuffer == backBuffer && !SurfaceLost(display->primary) && !SurfaceLost(backBuffer)) {
    return S_OK;
  }
  // Cleared before drawing, so that if the present fails and the function returns early, the next
  // frame is drawn again even when its picture is the same.
  pictureShown = false;
  display->FillBackBuffer(0);
  framePicture.Draw();
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  // Only a presented picture may become shownPicture. Swapping avoids a copy, and the old picture
  // left in framePicture is cleared at the start of the next frame.
  std::swap(shownPicture, framePicture);
  pictureShown = true;
  shownDisplay = display;
  shownBackBuffer = backBuffer;
  return S_OK;
}

void RedrawNextFrame() { pictureShown = false; }

HRESULT ShowLastFrameAgain() {
  if (pictureShown && !drawEveryFrame) return S_OK;
  const HRESULT result = Present();
  if (FAILED(result)) return result;
  // With drawEveryFrame on, shownPicture is not kept up to date, so it must not be marked as
  // shown.
  pictureShown = !drawEveryFrame;
  return S_OK;
}

// The order is the layering: the well's black inside comes first, the watermark lies on it, and
// blocks, pieces and the game over text cover the watermark. Drawing the well later would wipe out
// what is inside it.
void Game::Draw() {
  if (state != Title) DrawWellFrame();
  if (state == Title) {
    DrawTitle();
    DrawRecordPanel();
  } else {
    Label("Quorlenix", originX, 160, watermarkWord1Style);
    Label("Kavo", originX + 34, 240, watermarkWord2Style);
  }
  if (state != Title) DrawBoard();
  if (state == Clearing) DrawClearAnimation();
  if (state != Title) {
    DrawPieces();
    DrawHud();
    DrawGauges();
  }
  if (state == GameOver) Label("GAME OVER", 12, 225, gameOverStyle);
}

void Game::DrawTitle() {
  // The record panel starts at y 303 and is drawn after the title, so a prompt at 325 would be
  // covered; with a record it moves up to 270.
  const int promptY = RecordExists() ? 270 : 325;
  if (titleBlinkTick >= 1 && titleBlinkTick <= titleBlinkVisibleFrames) {
    Label("HAVE MAX SCORE!!", 49, promptY, promptStyle);
  }
  Label("Quorlenix", 20, 80, titleWord1Style);
  Label("Kavo", 65, 170, titleWord2Style);
  Label("Programmed by the Quorlenix Kavo team", 40, 450, creditStyle);
  Label("Made with care, one block at a time", 13, 471, homePageStyle);
  // The tick runs from 1 to 59: the prompt shows for ticks 1 to 30 and is hidden for 31 to 59, and
  // the step from 59 to 60 goes back to 1 at once.
  ++titleBlinkTick;
  if (titleBlinkTick == titleBlinkCycle) titleBlinkTick = 1;
}

void Game::DrawRecordPanel() {
  if (!RecordExists()) return;
  FillBox(47, 303, 160, 95, 1, panelOutlineColour, black);

  // The stored name need not end in a NUL within its 24 bytes.
  char name[sizeof bestRecord.name + 1] = {};
  std::memcpy(name, bestRecord.name, sizeof bestRecord.name);

  Label("NAME : ", 57, 310, panelLabelStyle);
  Label(name, 105, 310, panelValueStyle);
  Label("LEVEL : ", 57, 330, panelLabelStyle);
  NumberLabel("%d", bestRecord.level, 106, 330, panelValueStyle);
  Label("SCORE : ", 57, 350, panelLabelStyle);
  NumberLabel("%-5d", bestRecord.score, 110, 350, panelValueStyle);
  Label("MAX CHAIN : ", 57, 370, panelLabelStyle);
  NumberLabel("%d", bestRecord.maxChain, 144, 370, panelValueStyle);
}

// A new level hides the well box for a while. The change sets the tick to 1, and each frame drawn
// with a nonzero tick skips the box and counts on; the step from 19 to 20 resets it to 0, so the
// box is missing for 19 frames. Level 1 cancels a running blink, so a new game starts with its
// frame visible.
void Game::DrawWellFrame() {
  if (level == 1) {
    lastDrawnLevel = 1;
    levelFlashTick = 0;
  } else if (level != lastDrawnLevel) {
    lastDrawnLevel = level;
    levelFlashTick = 1;
  }
  if (levelFlashTick == 0) {
    FillBox(originX, originY, Board::Columns() * CellSize, Board::Rows() * CellSize, 3,
            wellFrameColour, black);
    return;
  }
  ++levelFlashTick;
  if (levelFlashTick == levelBlinkFrames) levelFlashTick = 0;
}

void Game::DrawBoard() {
  for (int row = 0; row < Board::Rows(); ++row) {
    for (int column = 0; column < Board::Columns(); ++column) {
      const CellColor colour = board->GetCell(column, row);
      // Colour 0 is an empty cell; colours start at 1, hence the - 1 in the sprite index.
      if (colour == 0) continue;
      DrawSpriteAt(originX + CellSize * column, originY + CellSize * row,
                   blockSprites[colour - 1]);
    }
  }
}

// Phase 1 shows the clear sprites without a number, phase 2 the number alone, phase 3 the flash
// sprites and phase 4 the clear sprites again, both with the number. Other phases draw nothing.
// Phases 2 to 4 read entry 0 of clearSet, so it must not be empty then.
void Game::DrawClearAnimation() {
  switch (clearPhase) {
    case 1:
      DrawClearSprites();
      return;
    case 2:
      break;
    case 3:
      DrawFlashSprites();
      break;
    case 4:
      DrawClearSprites();
      break;
    default:
      return;
  }

  // Beside the cell the scan added last, held inside the well at its right and top edges.
  int column = clearSet->GetColumn(0);
  int row = clearSet->GetRow(0);
  // A cell at column 5, row 0 puts the number at column 4, row 1, that is at originX + 4 *
  // CellSize + 27, originY + CellSize - 13.
  if (column == 5) column = 4;
  if (row == 0) row = 1;
  NumberLabel("%d", chain, originX + CellSize * column + 27, originY + CellSize * row - 13,
              chainNumberStyle);
}

void Game::DrawClearSprites() {
  for (int i = 0; i < clearSet->Count(); ++i) {
    DrawSpriteAt(originX + CellSize * clearSet->GetColumn(i),
                  originY + CellSize * clearSet->GetRow(i), clearSprite);
  }
}

void Game::DrawFlashSprites() {
  for (int i = 0; i < clearSet->Count(); ++i) {
    DrawSpriteAt(originX + CellSize * clearSet->GetColumn(i),
                  originY + CellSize * clearSet->GetRow(i),
                  flashSprites[clearSet->GetColor(i) - 1]);
  }
}

// Only nextPiece may be null here; piece is used unchecked, so it must exist in every state but
// Title.
void Game::DrawPieces() {
  if (state == Dropping) {
    DrawDroppingPiece();
  } else {
    DrawPiece(piece);
  }
  if (nextPiece != nullptr) DrawPiece(nextPiece);
}

void Game::DrawPiece(Piece* which) {
  // The sprite set follows from which object is passed, not from where it lies, so the same cells
  // look different once a piece is no longer nextPiece.
  Sprite* const* sprites = which == nextPiece ? nextSprites : blockSprites;
  for (int i = 0; i < 3; ++i) {
    const int colour = which->GetColor(i);
    if (colour == 0) continue;
    DrawSpriteAt(originX + CellSize * which->GetColumn(i),
                  originY + CellSize * which->GetRow(i), sprites[colour - 1]);
  }
}

// The height comes from dropOffsetY in pixels, not from the piece's rows, so the fall can be
// smooth. Cell 0 is the lowest: with an offset of 5 * CellSize the three cells lie 5, 4 and 3
// cells below the well's top.
void Game::DrawDroppingPiece() {
  for (int i = 0; i < 3; ++i) {
    const int colour = piece->GetColor(i);
    if (colour == 0) continue;
    DrawSpriteAt(originX + CellSize * piece->GetColumn(i),
                  originY + dropOffsetY - CellSize * i, blockSprites[colour - 1]);
  }
}

void Game::DrawHud() {
  constexpr int y = 465;
  Label("LEVEL:", 10, y, statusLabelStyle);
  NumberLabel("%d", level, 48, y, statusValueStyle);
  Label("SCORE:", 63, y, statusLabelStyle);
  DrawRollingScore(103, y, score);
  Label("MAX CHAIN:", 166, y, statusLabelStyle);
  NumberLabel("%d", maxChain, 236, y, statusValueStyle);
}

void Game::DrawGauges() {
  const int wellHeight = Board::Rows() * CellSize;
  // Each FallIntervalStep is worth 36 pixels, and the added step makes the gauge start at 36
  // rather than 0: two steps below the starting interval gives 3 * 36 = 108.
  const int speedFilled = ((StartingFallInterval - fallInterval) + FallIntervalStep) / FallIntervalStep * 36;
  DrawGauge(originX + 200, originY, 5, wellHeight, speedFilled);
  // Multiplying before dividing keeps the fraction: half of FramesPerLevel fills half the well's
  // height, and all of it fills wellHeight.
  const int timerFilled = levelTimer * CellSize * Board::Rows() / FramesPerLevel;
  DrawGauge(originX + 215, originY, 5, wellHeight, timerFilled);
  Label("S", originX + 198, originY - 23, gaugeLetterStyle);
  Label("T", originX + 214, originY - 23, gaugeLetterStyle);
}
