/*
 * Turns the game's state into the ordered list of drawing calls that make one frame. ComposeFrame
 * builds a short-lived Composer around references to the game, the counters and the picture, and
 * its Frame chooses the screens by game.state. Later calls draw over earlier ones, so the order of
 * calls in Frame is the layering of the picture. Game and counters are read through const
 * references; the picture is only appended to, so a caller that reuses one clears it first.
 */
#include "presentation/composition.h"

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/layout.h"
#include "presentation/sprite_table.h"

namespace {

constexpr const char* fontFace = "Comic Sans MS";

constexpr int normalWeight = 400;
constexpr int mediumWeight = 500;
constexpr int semiboldWeight = 600;
constexpr int boldWeight = 700;
constexpr int heavyWeight = 900;

// The font fields go to AddText as they are; height 0 asks for the face's default. Colours have
// red in the low byte: 0x00FAB47C is red 124, green 180, blue 250.
struct TextStyle {
  int height;
  int width;
  int weight;
  Colour colour;
};

constexpr TextStyle titleWord1Style{55, 22, boldWeight, 0x00FAFAFA};
constexpr TextStyle titleWord2Style{65, 24, boldWeight, 0x00FAFAFA};
constexpr TextStyle promptStyle{0, 7, mediumWeight, 0x00FAB47C};
constexpr TextStyle creditStyle{0, 8, normalWeight, 0x00C8C8C8};
constexpr TextStyle homePageStyle{0, 6, normalWeight, 0x00C8C8C8};
constexpr TextStyle panelLabelStyle{0, 6, normalWeight, 0x00C8C8C8};
constexpr TextStyle panelValueStyle{20, 7, normalWeight, 0x0084C8F6};
constexpr TextStyle watermarkWord1Style{45, 18, boldWeight, 0x00646464};
constexpr TextStyle watermarkWord2Style{55, 22, boldWeight, 0x00646464};
constexpr TextStyle statusLabelStyle{0, 5, mediumWeight, 0x00F0F0F0};
constexpr TextStyle statusValueStyle{0, 8, semiboldWeight, 0x0000FFFF};
constexpr TextStyle gaugeLetterStyle{0, 5, normalWeight, 0x00FAFAFA};
constexpr TextStyle chainNumberStyle{0, 5, heavyWeight, 0x00FFFFFF};
constexpr TextStyle gameOverStyle{40, 19, boldWeight, 0x00FAFAFA};
constexpr TextStyle numberStyle{0, 8, semiboldWeight, 0x0000FFFF};

constexpr Colour wellFrameColour = 0x009696FA;
constexpr Colour panelOutlineColour = 0x00969696;
constexpr Colour gaugeEmptyColour = 0x00646464;
constexpr Colour gaugeFilledColour = 0x00F4B8A8;
constexpr Colour black = 0x00000000;

void Label(FramePicture& picture, const char* text, int x, int y, const TextStyle& style) {
  picture.AddText(text, x, y, style.height, style.width, style.weight, style.colour, fontFace);
}

void NumberLabel(FramePicture& picture, const char* format, int value, int x, int y, const TextStyle& style) {
  // Twelve bytes hold the longest 32-bit int, -2147483648, with its NUL.
  char text[12];
  std::snprintf(text, sizeof text, format, value);
  Label(picture, text, x, y, style);
}

// One frame's composition: the screens in the order they are drawn over each other.
class Composer {
 public:
  Composer(const Game& game, const PictureCounters& counters, FramePicture& picture)
      : game(game), counters(counters), picture(picture) {}

  void Frame() {
    // The well's box is filled with black, so it has to come before the watermark and the blocks,
    // which it would otherwise cover.
    if (game.state != Title) WellFrame();
    if (game.state == Title) {
      TitleScreen();
      RecordPanel();
    } else {
      Label(picture, "Quorlenix", game.originX, 160, watermarkWord1Style);
      Label(picture, "Kavo", game.originX + 34, 240, watermarkWord2Style);
    }
    // The settled cells come first, so that the clearing effects and the pieces lie over them.
    if (game.state != Title) BoardCells();
    if (game.state == Clearing) ClearAnimation();
    if (game.state != Title) {
      Pieces();
      Hud();
      Gauges();
    }
    // Last, so that the words lie over the board and the pieces.
    if (game.state == GameOver) Label(picture, "GAME OVER", 12, 225, gameOverStyle);
  }

 private:
  // A level of 0 marks an empty record; the title screen's layout and the record panel both depend
  // on this.
  bool RecordExists() const { return game.bestRecord.level != 0; }

  void Cell(int column, int row, int sprite) {
    picture.AddSprite(game.originX + CellSize * column, game.originY + CellSize * row, sprite);
  }

  void TitleScreen() {
    // With a record the prompt moves up to 270, because the panel begins at 303 and, drawn later
    // with a black filling, would cover it at 325.
    const int promptY = RecordExists() ? 270 : 325;
    if (counters.promptLit) Label(picture, "HAVE MAX SCORE!!", 49, promptY, promptStyle);
    Label(picture, "Quorlenix", 20, 80, titleWord1Style);
    Label(picture, "Kavo", 65, 170, titleWord2Style);
    Label(picture, "Programmed by the Quorlenix Kavo team", 40, 450, creditStyle);
    Label(picture, "Made with care, one block at a time", 13, 471, homePageStyle);
  }

  void RecordPanel() {
    if (!RecordExists()) return;
    picture.AddBox(47, 303, 160, 95, 1, panelOutlineColour, black);

    // The stored name need not end in a NUL within its 24 bytes.
    char name[sizeof game.bestRecord.name + 1] = {};
    // The array is zeroed and one byte longer than the field, so a name that fills the field still
    // ends in a NUL.
    std::memcpy(name, game.bestRecord.name, sizeof game.bestRecord.name);

    Label(picture, "NAME : ", 57, 310, panelLabelStyle);
    Label(picture, name, 105, 310, panelValueStyle);
    Label(picture, "LEVEL : ", 57, 330, panelLabelStyle);
    NumberLabel(picture, "%d", game.bestRecord.level, 106, 330, panelValueStyle);
    Label(picture, "SCORE : ", 57, 350, panelLabelStyle);
    NumberLabel(picture, "%-5d", game.bestRecord.score, 110, 350, panelValueStyle);
    Label(picture, "MAX CHAIN : ", 57, 370, panelLabelStyle);
    NumberLabel(picture, "%d", game.bestRecord.maxChain, 144, 370, panelValueStyle);
  }

  void WellFrame() {
    // On an unlit frame the black filling is left out with the outline; the picture starts black,
    // so the well looks the same inside.
    if (!counters.wellFrameLit) return;
    picture.AddBox(game.originX, game.originY, Board::Columns() * CellSize, Board::Rows() * CellSize, 3,
                   wellFrameColour, black);
  }

  void BoardCells() {
    for (int row = 0; row < Board::Rows(); ++row) {
      for (int column = 0; column < Board::Columns(); ++column) {
        const CellColor colour = game.board->GetCell(column, row);
        // Colour 0 is an empty cell and has no sprite.
        if (colour != 0) Cell(column, row, BlockSprite(colour));
      }
    }
  }

  // Phase 1 shows the clear sprites alone, 2 the chain number alone, 3 the flash sprites with the
  // number, 4 the clear sprites with the number. Any other phase adds nothing. The cases that
  // break go on to the number; those that return skip it.
  void ClearAnimation() {
    switch (game.clearPhase) {
      case 1:
        ClearSprites();
        return;
      case 2:
        break;
      case 3:
        FlashSprites();
        break;
      case 4:
        ClearSprites();
        break;
      default:
        return;
    }

    // Beside the cell the scan added last, held inside the well at its right and top edges.
    int column = game.clearSet->GetColumn(0);
    int row = game.clearSet->GetRow(0);
    // The number is drawn to the right of its cell and 13 pixels above the cell's top, so column 5
    // and row 0 are each moved one cell inwards.
    if (column == 5) column = 4;
    if (row == 0) row = 1;
    NumberLabel(picture, "%d", game.chain, game.originX + CellSize * column + 27,
                game.originY + CellSize * row - 13, chainNumberStyle);
  }

  void ClearSprites() {
    for (int i = 0; i < game.clearSet->Count(); ++i) {
      Cell(game.clearSet->GetColumn(i), game.clearSet->GetRow(i), ClearSprite);
    }
  }

  void FlashSprites() {
    for (int i = 0; i < game.clearSet->Count(); ++i) {
      Cell(game.clearSet->GetColumn(i), game.clearSet->GetRow(i), FlashSprite(game.clearSet->GetColor(i)));
    }
  }

  void Pieces() {
    if (game.state == Dropping) {
      DroppingPiece();
    } else {
      // Called in every state but Title and Dropping, so piece must be set there; only nextPiece
      // may be null.
      PieceCells(game.piece, false);
    }
    if (game.nextPiece != nullptr) PieceCells(game.nextPiece, true);
  }

  void PieceCells(const Piece* which, bool next) {
    for (int i = 0; i < 3; ++i) {
      const int colour = which->GetColor(i);
      if (colour == 0) continue;
      Cell(which->GetColumn(i), which->GetRow(i), next ? NextSprite(colour) : BlockSprite(colour));
    }
  }

  void DroppingPiece() {
    for (int i = 0; i < 3; ++i) {
      const int colour = game.piece->GetColor(i);
      if (colour == 0) continue;
      // While dropping, the height comes from dropOffsetY in pixels and not from the piece's rows.
      // Cell 0 is the lowest: cell 2 is drawn two cell sizes above it.
      picture.AddSprite(game.originX + CellSize * game.piece->GetColumn(i),
                        game.originY + game.dropOffsetY - CellSize * i, BlockSprite(colour));
    }
  }

  void Hud() {
    constexpr int y = 465;
    Label(picture, "LEVEL:", 10, y, statusLabelStyle);
    NumberLabel(picture, "%d", game.level, 48, y, statusValueStyle);
    Label(picture, "SCORE:", 63, y, statusLabelStyle);
    // The score comes from the counters, not from the game, so it can differ from the game's own
    // score while the counters step.
    AddNumber(picture, 103, y, counters.shownScore);
    Label(picture, "MAX CHAIN:", 166, y, statusLabelStyle);
    NumberLabel(picture, "%d", game.maxChain, 236, y, statusValueStyle);
  }

  void Gauges() {
    const int wellHeight = Board::Rows() * CellSize;
    // At the starting interval this gives 36 pixels, and each whole FallIntervalStep below it adds
    // another 36.
    const int speedFilled =
        ((StartingFallInterval - game.fallInterval) + FallIntervalStep) / FallIntervalStep * 36;
    AddGauge(picture, game.originX + 200, game.originY, 5, wellHeight, speedFilled);
    // The full well height is reached when levelTimer equals FramesPerLevel. The multiplication
    // comes first because an integer division of the timer alone would lose the fraction.
    const int timerFilled = game.levelTimer * CellSize * Board::Rows() / FramesPerLevel;
    AddGauge(picture, game.originX + 215, game.originY, 5, wellHeight, timerFilled);
    Label(picture, "S", game.originX + 198, game.originY - 23, gaugeLetterStyle);
    Label(picture, "T", game.originX + 214, game.originY - 23, gaugeLetterStyle);
  }

  const Game& game;
  const PictureCounters& counters;
  FramePicture& picture;
};

}  // namespace

void ComposeFrame(const Game& game, const PictureCounters& counters, FramePicture& picture) {
  Composer(game, counters, picture).Frame();
}

void AddGauge(FramePicture& picture, int x, int y, int width, int height, int filled) {
  // The filled part stands at the bottom. With height 100 and filled 30, the empty area takes 69
  // rows from y and the filled one 30 rows from y + 70; the row between them is left to the
  // outlines.
  picture.AddBox(x, y, width, height - filled - 1, 1, gaugeEmptyColour, gaugeEmptyColour);
  picture.AddBox(x, y + height - filled, width, filled, 1, gaugeFilledColour, gaugeFilledColour);
}

void AddNumber(FramePicture& picture, int x, int y, int value) {
  // Padded on the right to at least five characters: 42 is followed by three spaces, and a longer
  // number is not cut.
  NumberLabel(picture, "%-5d", value, x, y, numberStyle);
}
