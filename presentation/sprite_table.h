#ifndef QK_PRESENTATION_SPRITE_TABLE_H
#define QK_PRESENTATION_SPRITE_TABLE_H

// The sixteen sprites a picture names by their entry here: the bitmap each is made from and
// whether black is transparent in it. The order is the one they are made, released and
// reloaded in.
struct SpriteTableEntry {
  int bitmapId;
  bool colourKeyed;
};

constexpr int SpriteCount = 16;
extern const SpriteTableEntry spriteTable[SpriteCount];

// Entries by what they show, for the cell colours 1 to 5.
constexpr int BlockSprite(int colour) { return 3 * (colour - 1); }
constexpr int NextSprite(int colour) { return 3 * (colour - 1) + 1; }
constexpr int FlashSprite(int colour) { return 3 * (colour - 1) + 2; }
constexpr int ClearSprite = 15;

#endif
