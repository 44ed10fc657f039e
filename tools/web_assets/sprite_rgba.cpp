// sprite_rgba BITMAP_FOLDER OUT_FILE
// Writes the sixteen sprites as PictureRaster::SetSprites takes them, decoded from the
// committed bitmaps by the rasteriser's own reader: what the web page's sprite sheet must hold.
#include <cstdio>
#include <vector>

#include "presentation/picture_raster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sprite_rgba BITMAP_FOLDER OUT_FILE\n");
    return 2;
  }
  std::vector<uint8_t> rgba;
  if (!ReadSpriteSheet(argv[1], &rgba)) {
    std::fprintf(stderr, "sprite_rgba: cannot read the sprites in %s\n", argv[1]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(rgba.data(), 1, rgba.size(), out) != rgba.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "sprite_rgba: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
