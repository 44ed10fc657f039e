#include "tests/support/asset_sprites.h"

#include "shell/assets.h"

std::vector<Sprite*> SpritesInCreationOrder() {
  std::vector<Sprite*> sprites;
  for (const AssetSprite& entry : assetSprites) sprites.push_back(*entry.sprite);
  return sprites;
}
