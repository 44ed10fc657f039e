#ifndef QK_BITMAP_GENERATOR_PALETTE_H
#define QK_BITMAP_GENERATOR_PALETTE_H

#include <array>
#include <cstdint>

namespace bitmap_generator {

struct Rgb {
    int r;
    int g;
    int b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The five block colours, index colour - 1.
constexpr std::array<Rgb, 5> kFillColours{{
    {128, 0, 0},
    {0, 128, 192},
    {128, 128, 64},
    {128, 0, 128},
    {0, 128, 0},
}};

// Darkness levels (per mille of the colour) and white-mix levels (eighths)
// that the table holds for every block colour.
constexpr std::array<int, 5> kShadeLevels{{400, 550, 720, 860, 1000}};
constexpr int kWhiteLevels = 8;

// base darkened to shadePermille, then mixed with whiteEighths / 8 of white.
Rgb Tone(Rgb base, int shadePermille, int whiteEighths);

using ColourTable = std::array<Rgb, 256>;

// The one colour table of every bitmap: 0 black (the only entry near black),
// 255 white, a block of tones for each block colour, greys, the interface's
// text and frame colours and the basic sixteen colours.
const ColourTable& SharedColourTable();

// Index of the entry nearest to c; exact matches win.
uint8_t NearestIndex(Rgb c);

// The sixteen-colour table used by the icon images.
const std::array<Rgb, 16>& IconColourTable();

}  // namespace bitmap_generator

#endif
