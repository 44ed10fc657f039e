/*
 * Copies the pointers that spriteSlots refers to, nulls included.
 */
#include "tests/support/asset_sprites.h"

#include "shell/assets.h"

std::vector<Sprite*> SpritesInCreationOrder() {
  std::vector<Sprite*> sprites;
  for (Sprite** slot : spriteSlots) sprites.push_back(*slot);
  return sprites;
}
