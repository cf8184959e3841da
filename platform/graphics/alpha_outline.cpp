// The outlines of where a texture can read a nonzero alpha (alpha_outline.h).
#include "platform/graphics/internal/alpha_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kDirections = 16;      // the finest outline's; the coarser ones use every 2nd and 4th
constexpr double kGrowth = 1.0 / 16; // texels added around the hull
constexpr double kLongestRepeat = 4; // picture sizes a rectangle may span and still be looked at

long long TexelOf(long long lattice, long long size, TexelAddress address) {
    if (address == TexelAddress::Clamp) return std::clamp(lattice, 0LL, size - 1);
    long long wrapped = lattice % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// The lattice cells along one axis whose open square (i − ½, i + 1½) meets [lo, hi].
struct LatticeRange {
    long long first, last;
};
LatticeRange CellsMeeting(double lo, double hi) {
    // i + 1.5 > lo and i − 0.5 < hi.
    return {static_cast<long long>(std::floor(lo - 1.5)) + 1,
            static_cast<long long>(std::ceil(hi + 0.5)) - 1};
}

double Area(const std::vector<UvPoint>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UvPoint& a = polygon[i];
        const UvPoint& b = polygon[(i + 1) % polygon.size()];
        twice += double(a.u) * b.v - double(b.u) * a.v;
    }
    return std::fabs(twice) / 2;
}

double FanEdges(const std::vector<UvPoint>& polygon, const UvRect& rect) {
    double sum = 0;
    const double du = rect.u1 - rect.u0, dv = rect.v1 - rect.v0;
    for (std::size_t k = 2; k + 1 < polygon.size(); ++k)
        sum += std::hypot((polygon[k].u - polygon[0].u) / du, (polygon[k].v - polygon[0].v) / dv);
    return sum;
}

// The part of a convex polygon where nu·u + nv·v ≤ limit.
std::vector<UvPoint> Cut(const std::vector<UvPoint>& polygon, double nu, double nv, double limit) {
    std::vector<UvPoint> kept;
    auto over = [&](const UvPoint& p) { return nu * p.u + nv * p.v - limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UvPoint& a = polygon[i];
        const UvPoint& b = polygon[(i + 1) % polygon.size()];
        double fa = over(a), fb = over(b);
        if (fa <= 0) kept.push_back(a);
        if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
            double t = fa / (fa - fb);
            kept.push_back({float(a.u + (b.u - a.u) * t), float(a.v + (b.v - a.v) * t)});
        }
    }
    // Corners closer than rounding would only make triangles of no area.
    std::vector<UvPoint> distinct;
    for (const UvPoint& p : kept)
        if (distinct.empty() ||
            std::fabs(p.u - distinct.back().u) + std::fabs(p.v - distinct.back().v) > 1e-6f)
            distinct.push_back(p);
    while (distinct.size() > 1 && std::fabs(distinct.front().u - distinct.back().u) +
                                          std::fabs(distinct.front().v - distinct.back().v) <=
                                      1e-6f)
        distinct.pop_back();
    return distinct;
}

} // namespace

std::optional<AlphaOutlines> AlphaOutlinesOf(const std::uint32_t* argb, unsigned width, unsigned height,
                                             UvRect rect, TexelAddress addressU, TexelAddress addressV) {
    if (width == 0 || height == 0 || !(rect.u0 < rect.u1) || !(rect.v0 < rect.v1)) return std::nullopt;
    const double w = width, h = height;
    // In texels: s = u × width, t = v × height.
    const double s0 = rect.u0 * w, s1 = rect.u1 * w, t0 = rect.v0 * h, t1 = rect.v1 * h;
    if (s1 - s0 > kLongestRepeat * w + 4 || t1 - t0 > kLongestRepeat * h + 4) return std::nullopt;

    double dirX[kDirections], dirY[kDirections], reach[kDirections];
    for (int d = 0; d < kDirections; ++d) {
        double angle = 2 * std::numbers::pi * d / kDirections;
        dirX[d] = std::cos(angle);
        dirY[d] = std::sin(angle);
        reach[d] = -INFINITY;
    }
    const LatticeRange rows = CellsMeeting(t0, t1), columns = CellsMeeting(s0, s1);
    bool any = false;
    for (long long j = rows.first; j <= rows.last; ++j) {
        const std::uint32_t* row = argb + TexelOf(j, height, addressV) * width;
        auto shows = [&](long long i) { return (row[TexelOf(i, width, addressU)] >> 24) != 0; };
        long long first = columns.first, last = columns.last;
        while (first <= last && !shows(first)) ++first;
        if (first > last) continue;
        while (!shows(last)) --last;
        any = true;
        // What the row's squares cover of the rectangle.
        const double x0 = std::max(first - 0.5, s0), x1 = std::min(last + 1.5, s1);
        const double y0 = std::max(j - 0.5, t0), y1 = std::min(j + 1.5, t1);
        for (int d = 0; d < kDirections; ++d)
            reach[d] = std::max(reach[d],
                                std::max(dirX[d] * x0, dirX[d] * x1) + std::max(dirY[d] * y0, dirY[d] * y1));
    }

    AlphaOutlines out;
    if (!any) {
        out.empty = true;
        return out;
    }
    const std::vector<UvPoint> whole = {
        {rect.u0, rect.v0}, {rect.u1, rect.v0}, {rect.u1, rect.v1}, {rect.u0, rect.v1}};
    const double wholeArea = Area(whole);
    for (int level = 0; level < 3; ++level) {
        const int step = 4 >> level; // every 4th, 2nd, then every direction
        std::vector<UvPoint> polygon = whole;
        for (int d = 0; d < kDirections && polygon.size() >= 3; d += step)
            // d · (u w, v h) ≤ reach + growth
            polygon = Cut(polygon, dirX[d] * w, dirY[d] * h, reach[d] + kGrowth);
        AlphaOutline& outline = out.byDirections[level];
        outline.corners = std::move(polygon);
        outline.share = outline.corners.size() >= 3 ? float(Area(outline.corners) / wholeArea) : 0.0f;
        outline.fanEdges = FanEdges(outline.corners, rect);
    }
    return out;
}
