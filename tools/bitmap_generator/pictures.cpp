#include "pictures.h"

#include <algorithm>

#include "geometry.h"
#include "palette.h"
#include "resource_ids.h"

namespace bitmap_generator {

namespace {

const Point kCentre = At(15.0, 15.0);
const int kFaceRadius = Px(12.0);      // outer edge of the white outline
const int kFillRadius = Px(10.5);      // inner edge of the white outline
const int kFeatureHalfWidth = Px(0.85);
const Rgb kStoneGrey{128, 128, 128};

enum class Eyes { Round, Line, DroopingLine, SmallClose, Wink, Closed };
enum class Mouth { Smile, Frown, OpenOval, Straight };

struct Face {
    Eyes eyes;
    Mouth mouth;
};

// Index colour - 1.
const Face kColourFaces[5] = {
    {Eyes::Round, Mouth::Smile},
    {Eyes::Round, Mouth::Frown},
    {Eyes::Line, Mouth::OpenOval},
    {Eyes::DroopingLine, Mouth::Frown},
    {Eyes::SmallClose, Mouth::Straight},
};

enum class Mark { None, Line, MouthInside };

bool RoundEye(Point p, double x) { return InDisc(p, At(x, 12.0), Px(1.9)); }

bool LineEye(Point p, double x0, double y0, double x1, double y1) {
    return NearSegment(p, At(x0, y0), At(x1, y1), Px(0.8));
}

bool ClosedEye(Point p, double x0, double x1) {
    static const int segments = 6;
    return NearPath(p, ParabolaPath(At(x0, 12.0), At(x1, 12.0), Px(13.4), segments), Px(0.75));
}

bool InEyes(Eyes eyes, Point p) {
    switch (eyes) {
        case Eyes::Round:
            return RoundEye(p, 11.0) || RoundEye(p, 19.0);
        case Eyes::Line:
            return LineEye(p, 9.0, 12.5, 12.8, 12.5) || LineEye(p, 17.2, 12.5, 21.0, 12.5);
        case Eyes::DroopingLine:
            return LineEye(p, 9.0, 13.3, 12.8, 12.2) || LineEye(p, 17.2, 12.2, 21.0, 13.3);
        case Eyes::SmallClose:
            return InDisc(p, At(12.9, 12.5), Px(1.35)) || InDisc(p, At(17.1, 12.5), Px(1.35));
        case Eyes::Wink:
            return RoundEye(p, 11.0) || LineEye(p, 17.2, 12.5, 21.0, 12.5);
        case Eyes::Closed:
            return ClosedEye(p, 8.8, 13.0) || ClosedEye(p, 17.0, 21.2);
    }
    return false;
}

Mark MouthMark(Mouth mouth, Point p) {
    switch (mouth) {
        case Mouth::Smile: {
            static const std::vector<Point> path =
                ParabolaPath(At(9.6, 17.4), At(20.4, 17.4), Px(20.7), 12);
            return NearPath(p, path, kFeatureHalfWidth) ? Mark::Line : Mark::None;
        }
        case Mouth::Frown: {
            static const std::vector<Point> path =
                ParabolaPath(At(10.4, 21.2), At(19.6, 21.2), Px(18.5), 12);
            return NearPath(p, path, kFeatureHalfWidth) ? Mark::Line : Mark::None;
        }
        case Mouth::OpenOval: {
            const Point centre = At(15.0, 18.8);
            if (!InEllipse(p, centre, Px(2.8), Px(4.2))) return Mark::None;
            return InEllipse(p, centre, Px(1.4), Px(2.8)) ? Mark::MouthInside : Mark::Line;
        }
        case Mouth::Straight:
            return NearSegment(p, At(11.2, 19.6), At(18.8, 19.6), kFeatureHalfWidth) ? Mark::Line
                                                                                     : Mark::None;
    }
    return Mark::None;
}

Mark FaceMark(Face face, Point p) {
    if (InEyes(face.eyes, p)) return Mark::Line;
    return MouthMark(face.mouth, p);
}

// A round face filled with base: darker along the lower right, a soft gloss
// along the upper left, white outline and features.
Rgb FilledFace(Face face, Rgb base, Point p) {
    if (!InDisc(p, kCentre, kFaceRadius)) return kBlack;
    if (!InDisc(p, kCentre, kFillRadius)) return kWhite;
    switch (FaceMark(face, p)) {
        case Mark::Line:
            return kWhite;
        case Mark::MouthInside:
            return Tone(base, kShadeLevels[0], 0);
        case Mark::None:
            break;
    }
    if (!InDisc(p, At(14.0, 14.0), Px(10.3))) return Tone(base, kShadeLevels[2], 0);
    if (InDisc(p, kCentre, Px(9.4)) && !InDisc(p, At(16.4, 16.4), Px(9.7))) {
        return Tone(base, 1000, 3);
    }
    return base;
}

// The same face as white lines only; everything else stays black.
Rgb OutlinedFace(Face face, Point p) {
    if (!InDisc(p, kCentre, kFaceRadius)) return kBlack;
    if (!InDisc(p, kCentre, kFillRadius)) return kWhite;
    return FaceMark(face, p) == Mark::Line ? kWhite : kBlack;
}

const std::vector<Point>& Star() {
    static const std::vector<Point> star = EightPointStar(kCentre, Px(13.9), Px(6.6));
    return star;
}

const int kStarOutlineHalfWidth = Px(0.7);

// Eight-pointed star, the colour brightening towards a glowing centre.
Rgb FilledStar(Rgb base, Point p) {
    const std::vector<Point>& star = Star();
    const bool inside = InPolygon(p, star);
    if (NearOutline(p, star, kStarOutlineHalfWidth)) return kWhite;
    if (!inside) return kBlack;
    const int64_t d2 = DistanceSquared(p, kCentre);
    static const int kGlowRadii[] = {Px(2.2), Px(3.4), Px(4.6), Px(5.8)};
    for (int level = 0; level < 4; ++level) {
        if (d2 <= Square(kGlowRadii[level])) return Tone(base, 1000, 4 - level);
    }
    return base;
}

Rgb OutlinedStar(Point p) {
    return NearOutline(p, Star(), kStarOutlineHalfWidth) ? kWhite : kBlack;
}

Point SamplePoint(int x, int y, int sx, int sy) {
    return Point{x * kUnitsPerPixel + (2 * sx + 1) * kUnitsPerPixel / (2 * kSamplesPerAxis),
                 y * kUnitsPerPixel + (2 * sy + 1) * kUnitsPerPixel / (2 * kSamplesPerAxis)};
}

// Averages the samples of each pixel and takes the nearest table entry,
// which gives the white lines soft edges without leaving the table.
template <class Sampler>
CellPicture Render(Sampler sample) {
    CellPicture picture{};
    constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const Rgb c = sample(SamplePoint(x, y, sx, sy));
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const Rgb mean{(r + kSamples / 2) / kSamples, (g + kSamples / 2) / kSamples,
                           (b + kSamples / 2) / kSamples};
            picture[y][x] = NearestIndex(mean);
        }
    }
    return picture;
}

constexpr int kTransparent = 16;

// Icon faces reuse the cell face drawing, scaled about the face's centre.
int IconFace(Point p, Point centre, int radius, int colourIndex, Face face) {
    const Point q{kCentre.x + static_cast<int>(int64_t{p.x - centre.x} * kFaceRadius / radius),
                  kCentre.y + static_cast<int>(int64_t{p.y - centre.y} * kFaceRadius / radius)};
    if (!InDisc(q, kCentre, kFaceRadius)) return kTransparent;
    if (!InDisc(q, kCentre, kFillRadius)) return 15;
    return FaceMark(face, q) == Mark::Line ? 15 : colourIndex;
}

// Each pixel takes the icon colour that most of its samples show.
template <class Sampler>
IconImage RenderIcon(int size, Sampler sample) {
    IconImage image{size, std::vector<uint8_t>(size * size), std::vector<bool>(size * size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int votes[kTransparent + 1] = {};
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    ++votes[sample(SamplePoint(x, y, sx, sy))];
                }
            }
            const int winner = static_cast<int>(std::max_element(votes, votes + kTransparent + 1) - votes);
            image.transparent[y * size + x] = winner == kTransparent;
            image.pixels[y * size + x] = static_cast<uint8_t>(winner == kTransparent ? 0 : winner);
        }
    }
    return image;
}

}  // namespace

std::vector<NamedPicture> AllCellPictures() {
    std::vector<NamedPicture> pictures;
    const int blockIds[5] = {IDB_BLOCK_1, IDB_BLOCK_2, IDB_BLOCK_3, IDB_BLOCK_4, IDB_BLOCK_5};
    const int nextIds[5] = {IDB_NEXT_1, IDB_NEXT_2, IDB_NEXT_3, IDB_NEXT_4, IDB_NEXT_5};
    const int flashIds[5] = {IDB_FLASH_1, IDB_FLASH_2, IDB_FLASH_3, IDB_FLASH_4, IDB_FLASH_5};
    for (int i = 0; i < 5; ++i) {
        const Face face = kColourFaces[i];
        const Rgb base = kFillColours[i];
        pictures.push_back({blockIds[i], Render([&](Point p) { return FilledFace(face, base, p); })});
        pictures.push_back({nextIds[i], Render([&](Point p) { return OutlinedFace(face, p); })});
        pictures.push_back({flashIds[i], Render([&](Point p) { return FilledStar(base, p); })});
    }
    pictures.push_back({IDB_CLEAR, Render([](Point) { return kBlack; })});
    pictures.push_back({IDB_SPARE_STONE_FACE, Render([](Point p) {
                            return FilledFace({Eyes::Wink, Mouth::Smile}, kStoneGrey, p);
                        })});
    pictures.push_back({IDB_SPARE_HOLLOW_STAR, Render([](Point p) { return OutlinedStar(p); })});
    pictures.push_back({IDB_SPARE_SLEEPY_FACE, Render([](Point p) {
                            return FilledFace({Eyes::Closed, Mouth::Straight}, kStoneGrey, p);
                        })});
    std::sort(pictures.begin(), pictures.end(),
              [](const NamedPicture& a, const NamedPicture& b) { return a.resourceId < b.resourceId; });
    return pictures;
}

std::vector<IconImage> IconImages() {
    // Icon table indices: 1 dark red, 2 green, 6 teal, 15 white.
    const Face smiling = kColourFaces[0];
    const Face straight = kColourFaces[4];
    const Face frowning = kColourFaces[1];
    IconImage large = RenderIcon(32, [&](Point p) {
        int v = IconFace(p, At(16.0, 8.5), Px(8.0), 1, smiling);
        if (v == kTransparent) v = IconFace(p, At(8.0, 23.5), Px(8.0), 6, frowning);
        if (v == kTransparent) v = IconFace(p, At(24.0, 23.5), Px(8.0), 2, straight);
        return v;
    });
    IconImage small = RenderIcon(16, [&](Point p) { return IconFace(p, At(8.0, 8.0), Px(8.0), 1, smiling); });
    return {large, small};
}

}  // namespace bitmap_generator
