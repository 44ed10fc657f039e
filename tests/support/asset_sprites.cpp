#include "tests/support/asset_sprites.h"

#include "shell/assets.h"

std::vector<Sprite*> SpritesInCreationOrder() {
  std::vector<Sprite*> sprites;
  for (int i = 0; i < 5; ++i) {
    sprites.push_back(blockSprites[i]);
    sprites.push_back(nextSprites[i]);
    sprites.push_back(flashSprites[i]);
  }
  sprites.push_back(clearSprite);
  return sprites;
}
