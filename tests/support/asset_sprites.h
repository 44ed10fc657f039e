#ifndef QK_TESTS_SUPPORT_ASSET_SPRITES_H
#define QK_TESTS_SUPPORT_ASSET_SPRITES_H

#include <vector>

class Sprite;

// The asset set's sprites in the order it makes them; the ones not made are null.
std::vector<Sprite*> SpritesInCreationOrder();

#endif
