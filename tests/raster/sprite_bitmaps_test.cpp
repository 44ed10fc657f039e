// The sprites built into the web page's module are the committed bitmaps' as the
// rasteriser reads them from the folder.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/picture_raster.h"
#include "presentation/sprite_bitmaps.h"

TEST(SpriteBitmapsTest, BuiltInSpritesAreTheCommittedBitmaps) {
  std::vector<uint8_t> fromFolder, builtIn;
  ASSERT_TRUE(ReadSpriteSheet(QK_RESOURCES "/bitmaps", &fromFolder));
  ASSERT_TRUE(DecodeBuiltInSprites(&builtIn));
  EXPECT_TRUE(builtIn == fromFolder);
}
