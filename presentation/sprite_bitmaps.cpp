/*
 * Decodes the built-in bitmap files into one RGBA buffer, one sprite after another in sprite table
 * order.
 */
#include "presentation/sprite_bitmaps.h"

#include "presentation/picture_raster.h"

bool DecodeBuiltInSprites(std::vector<uint8_t>* rgba) {
  constexpr size_t spriteBytes = PictureRaster::SpriteSide * PictureRaster::SpriteSide * 4;
  rgba->assign(SpriteCount * spriteBytes, 0);
  for (int i = 0; i < SpriteCount; ++i) {
    const BitmapFile& file = spriteBitmapFiles[i];
    // The files and the table are matched by index, so differing ids would apply the wrong colour
    // key.
    if (file.bitmapId != spriteTable[i].bitmapId ||
        !DecodeSpriteBitmap(file.bytes, file.size, spriteTable[i].colourKeyed, rgba->data() + i * spriteBytes)) {
      return false;
    }
  }
  return true;
}
