#ifndef QK_BITMAP_GENERATOR_PICTURES_H
#define QK_BITMAP_GENERATOR_PICTURES_H

#include <array>
#include <cstdint>
#include <vector>

#include "game/layout.h"

namespace bitmap_generator {

constexpr int kCellSize = CellSize;

// Rows top to bottom, each pixel an index into the shared colour table.
using CellPicture = std::array<std::array<uint8_t, kCellSize>, kCellSize>;

struct NamedPicture {
    int resourceId;
    CellPicture pixels;
};

// Every bitmap resource of the program, in increasing id order.
std::vector<NamedPicture> AllCellPictures();

// Icon image of size x size: rows top to bottom, indices into the
// sixteen-colour icon table, and a mask that is true where the icon is
// transparent.
struct IconImage {
    int size;
    std::vector<uint8_t> pixels;
    std::vector<bool> transparent;
};

std::vector<IconImage> IconImages();

}  // namespace bitmap_generator

#endif
