#ifndef QK_BITMAP_GENERATOR_GEOMETRY_H
#define QK_BITMAP_GENERATOR_GEOMETRY_H

#include <cstdint>
#include <vector>

// All shape tests run on integers, so the pictures come out bit-identical
// whatever compiler, optimisation level or floating-point mode builds this.
namespace bitmap_generator {

// Coordinates are in sixteenths of a pixel. Samples sit at odd positions,
// an 8 x 8 grid per pixel, so they never lie on a whole or half pixel.
constexpr int kUnitsPerPixel = 16;
constexpr int kSamplesPerAxis = 8;

// Converts a pixel measure written as a literal into units; the product is
// exact for every literal used, and the rounding is explicit.
constexpr int Px(double pixels) {
    const double units = pixels * kUnitsPerPixel;
    return static_cast<int>(units >= 0 ? units + 0.5 : units - 0.5);
}

struct Point {
    int x;
    int y;
};

constexpr Point At(double x, double y) { return Point{Px(x), Px(y)}; }

inline int64_t Square(int64_t v) { return v * v; }

inline int64_t DistanceSquared(Point a, Point b) {
    return Square(int64_t{a.x} - b.x) + Square(int64_t{a.y} - b.y);
}

inline bool InDisc(Point p, Point centre, int radius) {
    return DistanceSquared(p, centre) <= Square(radius);
}

// Axis-aligned ellipse with half-widths a (x) and b (y).
inline bool InEllipse(Point p, Point centre, int a, int b) {
    const int64_t dx = int64_t{p.x} - centre.x;
    const int64_t dy = int64_t{p.y} - centre.y;
    return Square(dx) * Square(b) + Square(dy) * Square(a) <= Square(a) * Square(b);
}

// True when p lies within halfWidth of the segment a-b (round ends).
inline bool NearSegment(Point p, Point a, Point b, int halfWidth) {
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    const int64_t vx = int64_t{p.x} - a.x;
    const int64_t vy = int64_t{p.y} - a.y;
    const int64_t along = vx * dx + vy * dy;
    const int64_t length2 = dx * dx + dy * dy;
    const int64_t limit = Square(halfWidth);
    if (along <= 0 || length2 == 0) return vx * vx + vy * vy <= limit;
    if (along >= length2) return DistanceSquared(p, b) <= limit;
    const int64_t cross = vx * dy - vy * dx;
    return Square(cross) <= limit * length2;
}

inline bool NearPath(Point p, const std::vector<Point>& path, int halfWidth) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        if (NearSegment(p, path[i], path[i + 1], halfWidth)) return true;
    }
    return path.size() == 1 && InDisc(p, path[0], halfWidth);
}

inline bool NearOutline(Point p, const std::vector<Point>& polygon, int halfWidth) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        if (NearSegment(p, polygon[i], polygon[(i + 1) % n], halfWidth)) return true;
    }
    return false;
}

// Even-odd rule; exact because the crossing is compared by cross-multiplying.
inline bool InPolygon(Point p, const std::vector<Point>& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        // p is left of the edge's crossing x: (p.x - a.x) < (p.y - a.y) * (b.x - a.x) / (b.y - a.y)
        const int64_t lhs = (int64_t{p.x} - a.x) * (int64_t{b.y} - a.y);
        const int64_t rhs = (int64_t{p.y} - a.y) * (int64_t{b.x} - a.x);
        const bool left = (b.y > a.y) ? lhs < rhs : lhs > rhs;
        if (left) inside = !inside;
    }
    return inside;
}

// A parabola through (x0, yEnds), (middle, yMiddle), (x1, yEnds), as a path
// of `segments` straight pieces: smiles and frowns.
inline std::vector<Point> ParabolaPath(Point left, Point right, int yMiddle, int segments) {
    std::vector<Point> path;
    for (int i = 0; i <= segments; ++i) {
        const int64_t t = 2 * i - segments;  // -segments .. +segments
        const int x = left.x + static_cast<int>((int64_t{right.x} - left.x) * i / segments);
        const int y = yMiddle + static_cast<int>((int64_t{left.y} - yMiddle) * t * t /
                                                 (int64_t{segments} * segments));
        path.push_back(Point{x, y});
    }
    return path;
}

// A star of `points` tips around centre, tips at outerRadius and notches at
// innerRadius, the first tip straight up. Eight tips use the table of sines
// for multiples of 22.5 degrees, scaled by 10000.
inline std::vector<Point> EightPointStar(Point centre, int outerRadius, int innerRadius) {
    static const int kSin[16] = {0,     3827,  7071,  9239,  10000, 9239,  7071,  3827,
                                 0,     -3827, -7071, -9239, -10000, -9239, -7071, -3827};
    std::vector<Point> polygon;
    for (int k = 0; k < 16; ++k) {
        const int radius = (k % 2 == 0) ? outerRadius : innerRadius;
        const int s = kSin[k];
        const int c = kSin[(k + 4) % 16];
        // Angle measured clockwise from straight up, y growing downwards.
        const int64_t dx = int64_t{radius} * s;
        const int64_t dy = -int64_t{radius} * c;
        auto rounded = [](int64_t v) {
            return static_cast<int>(v >= 0 ? (v + 5000) / 10000 : -((-v + 5000) / 10000));
        };
        polygon.push_back(Point{centre.x + rounded(dx), centre.y + rounded(dy)});
    }
    return polygon;
}

}  // namespace bitmap_generator

#endif
