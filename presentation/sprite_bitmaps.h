#ifndef QK_PRESENTATION_SPRITE_BITMAPS_H
#define QK_PRESENTATION_SPRITE_BITMAPS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "presentation/sprite_table.h"

// The sprites' bitmap files built into the program (from resources/bitmaps, by
// cmake/embed_sprite_bitmaps.cmake), for a build that has no files to read them from.
struct BitmapFile {
  int bitmapId;
  const uint8_t* bytes;
  size_t size;
};
// In the sprite table's order.
extern const BitmapFile spriteBitmapFiles[SpriteCount];

// The sixteen sprites decoded from them, as ReadSpriteSheet reads them from the folder;
// false when an entry is not its sprite's bitmap or does not decode.
bool DecodeBuiltInSprites(std::vector<uint8_t>* rgba);

#endif
