/*
 * Builds the colour tables and maps free colours onto them. The shared table is assembled once, on
 * first use, from tones, greys and fixed colours in a set order, and NearestIndex then searches it
 * linearly. Since stored pixels are indices, reordering the entries changes the meaning of
 * pictures already encoded.
 */
#include "palette.h"

#include <cstdlib>

namespace bitmap_generator {

Rgb Tone(Rgb base, int shadePermille, int whiteEighths) {
    auto channel = [&](int v) {
        const int keep = kWhiteLevels - whiteEighths;
        // Works in 8000ths, with 4000 added to round to nearest. For v = 128, shade 1000 and 3
        // eighths of white: (640000 + 765000 + 4000) / 8000 = 176.
        return (v * shadePermille * keep + 255 * 1000 * whiteEighths + 4000) / 8000;
    };
    return Rgb{channel(base.r), channel(base.g), channel(base.b)};
}

namespace {

ColourTable BuildTable() {
    ColourTable table{};
    int next = 0;
    auto add = [&](Rgb c) { table[next++] = c; };

    add(kBlack);
    for (Rgb base : kFillColours) {
        for (int shade : kShadeLevels) {
            for (int white = 0; white < kWhiteLevels; ++white) add(Tone(base, shade, white));
        }
    }
    // Greys for the edges of white lines on black; the darkest one is still
    // far enough from black to survive a 15- or 16-bit display format.
    for (int v = 16; v <= 248; v += 8) add(Rgb{v, v, v});
    // Colours the interface draws with, so that an 8-bit display shows them true.
    const Rgb interfaceColours[] = {
        {250, 250, 250}, {124, 180, 250}, {200, 200, 200}, {246, 200, 132}, {100, 100, 100},
        {240, 240, 240}, {255, 255, 0},   {150, 150, 150}, {250, 150, 150}, {168, 184, 244},
    };
    for (Rgb c : interfaceColours) add(c);
    const Rgb basicColours[] = {
        {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
        {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255},
    };
    for (Rgb c : basicColours) add(c);
    add(kWhite);
    // The parts must fill the table exactly: 1 + 5 * 5 * 8 + 30 + 10 + 14 + 1 = 256. Adding a
    // shade or colour means removing as many entries elsewhere.
    if (next != 256) std::abort();
    return table;
}

int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    // Squared distance with green weighted most and blue least; only comparisons use it, so no
    // root is taken.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

const ColourTable& SharedColourTable() {
    static const ColourTable table = BuildTable();
    return table;
}

uint8_t NearestIndex(Rgb c) {
    const ColourTable& table = SharedColourTable();
    int best = 0;
    int bestDistance = Distance(c, table[0]);
    // Stops at an exact match. The strict comparison below keeps the lowest index on a tie, which
    // also settles colours listed twice, such as {255, 255, 0}.
    for (int i = 1; i < 256 && bestDistance > 0; ++i) {
        const int d = Distance(c, table[i]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

// The icon pixels are stored as positions in this table, so its order must agree with the icon
// index constants used for painting: 1 dark red, 2 green, 6 teal, 15 white.
const std::array<Rgb, 16>& IconColourTable() {
    static const std::array<Rgb, 16> table{{
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    return table;
}

}  // namespace bitmap_generator
