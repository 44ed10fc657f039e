/*
 * Copies the global program's sprite pointers in slot order; later slot changes don't show.
 */
#include "tests/support/asset_sprites.h"

#include "tests/support/test_program.h"

std::vector<Sprite*> SpritesInCreationOrder() {
  std::vector<Sprite*> sprites;
  for (int i = 0; i < SpriteCount; ++i) sprites.push_back(*program.SpriteSlot(i));
  return sprites;
}
