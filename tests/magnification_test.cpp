// The bound on how far one pixel's step moves a triangle's texture coordinates: never below the step the
// rasteriser really takes, close to it where the step is even, and no bound where none can be given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "platform/base/d3dx_math.h"
#include "platform/graphics/internal/magnification.h"

namespace {

constexpr float kWidth = 640, kHeight = 480;

D3DXMATRIX Projection() {
    D3DXMATRIX p;
    D3DXMatrixPerspectiveFovLH(&p, D3DXToRadian(60), kWidth / kHeight, 1.0f, 3000.0f);
    return p;
}

// A corner from a view-space point and texture coordinates in texels.
TexelCorner Corner(const D3DXMATRIX& p, float x, float y, float z, float s, float t) {
    D3DXVECTOR3 at(x, y, z);
    D3DXVECTOR4 clip;
    D3DXVec3Transform(&clip, &at, &p);
    return {clip.x, clip.y, clip.z, clip.w, s, t};
}

// A triangle in view space with texture coordinates in texels at its corners.
struct ViewTriangle {
    D3DXVECTOR3 at[3];
    float s[3], t[3];
};

// The texture coordinates the rasteriser gives screen point (x, y): those of the point where the pixel's
// ray meets the triangle's plane. False where the ray meets it behind the near plane.
bool CoordinatesAt(const D3DXMATRIX& p, const ViewTriangle& tri, double x, double y, double& s, double& t) {
    double dx = (x / kWidth * 2 - 1) / p._11, dy = (1 - y / kHeight * 2) / p._22, dz = 1;
    auto sub = [](const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
        return std::array<double, 3>{double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
    };
    auto e1 = sub(tri.at[1], tri.at[0]), e2 = sub(tri.at[2], tri.at[0]);
    std::array<double, 3> o{tri.at[0].x, tri.at[0].y, tri.at[0].z};
    // Solve o + b1 e1 + b2 e2 = k d by Cramer's rule.
    auto det3 = [](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c) {
        return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0]);
    };
    std::array<double, 3> minusO{-o[0], -o[1], -o[2]};
    std::array<double, 3> minusD{-dx, -dy, -dz};
    double den = det3(e1, e2, minusD);
    if (den == 0) return false;
    double b1 = det3(minusO, e2, minusD) / den, b2 = det3(e1, minusO, minusD) / den;
    double k = det3(e1, e2, minusO) / den;
    if (k < 1.0) return false;
    s = tri.s[0] + b1 * (tri.s[1] - tri.s[0]) + b2 * (tri.s[2] - tri.s[0]);
    t = tri.t[0] + b1 * (tri.t[1] - tri.t[0]) + b2 * (tri.t[2] - tri.t[0]);
    return true;
}

TEST(TexelStepBound, CasesWithAKnownAnswer) {
    const D3DXMATRIX p = Projection();
    // The depth at which a unit is 160 pixels across.
    const float depth = kHeight / 2 / std::tan(D3DXToRadian(30)) / 160.0f;
    struct Case {
        const char* what;
        TexelCorner corners[3];
        float atLeast, atMost;
    } cases[] = {
        {"a sprite facing the camera, a texel to two pixels",
         {Corner(p, 0, 0, depth, 0, 0), Corner(p, 1, 0, depth, 80, 0), Corner(p, 0, 1, depth, 0, 80)},
         0.5f, 0.51f},
        {"the ground from a tank's height out to 400 units, 8 texels a unit",
         {Corner(p, -20, -3, 5, 0, 0), Corner(p, 20, -3, 5, 320, 0), Corner(p, 0, -3, 400, 160, 3160)},
         1.0f, INFINITY},
        {"behind the camera", {Corner(p, 0, 0, -5, 0, 0), Corner(p, 1, 0, -5, 9, 0), Corner(p, 0, 1, -6, 0, 9)}, 0,
         0},
        {"beside the view",
         {Corner(p, 50, 0, 10, 0, 0), Corner(p, 60, 0, 10, 999, 0), Corner(p, 50, 1, 10, 0, 999)},
         0, 0},
        {"seen edge-on",
         {Corner(p, 0, 0, 10, 0, 0), Corner(p, 0, 0, 20, 4, 0), Corner(p, 0, 0, 30, 8, 0)},
         INFINITY, INFINITY},
        // Sky-sized, a corner behind the camera: its part in view is bounded, a little over a step of
        // 0.4 (0.11 texels a unit, a unit 0.3 pixels across at the far corners) for the slant it is seen at.
        {"a big triangle through the near plane",
         {Corner(p, -1500, -200, -100, 0, 0), Corner(p, 1500, -200, 1400, 326, 0),
          Corner(p, 0, 900, 1400, 163, 120)},
         0.05f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float bound = TexelStepBound(c.corners, kWidth, kHeight);
        EXPECT_GE(bound, c.atLeast);
        EXPECT_LE(bound, c.atMost);
    }
}

// Random triangles around the camera, some through the near plane or beyond the screen's edges, some
// magnified and some not: wherever one shows, the real step to the next pixel, across and down, is within
// the bound.
TEST(TexelStepBound, NeverBelowTheStepTheRasteriserTakes) {
    const D3DXMATRIX p = Projection();
    std::mt19937 random(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    int magnified = 0, checked = 0;
    for (int n = 0; n < 4000; ++n) {
        ViewTriangle tri;
        TexelCorner c[3];
        float texels = std::exp(uniform(std::log(0.2f), std::log(400.0f)));
        for (int i = 0; i < 3; ++i) {
            float z = n % 4 == 0 ? uniform(-50, 300) : std::exp(uniform(std::log(1.5f), std::log(2500.0f)));
            float reach = std::max(std::fabs(z), 5.0f);
            tri.at[i] = {uniform(-0.9f, 0.9f) * reach, uniform(-0.7f, 0.7f) * reach, z};
            tri.s[i] = uniform(0, 1) * texels;
            tri.t[i] = uniform(0, 1) * texels;
            c[i] = Corner(p, tri.at[i].x, tri.at[i].y, tri.at[i].z, tri.s[i], tri.t[i]);
        }
        float bound = TexelStepBound(c, kWidth, kHeight);
        if (bound <= kMagnifiedStep) ++magnified;
        for (int k = 0; k < 60; ++k) {
            // A point of the triangle, and the pixel it falls on if it shows.
            float b1 = uniform(0, 1), b2 = uniform(0, 1);
            if (b1 + b2 > 1) b1 = 1 - b1, b2 = 1 - b2;
            D3DXVECTOR3 v = tri.at[0] + (tri.at[1] - tri.at[0]) * b1 + (tri.at[2] - tri.at[0]) * b2;
            if (v.z < 1.0f) continue;
            double x = (v.x * p._11 / v.z * 0.5 + 0.5) * kWidth, y = (0.5 - v.y * p._22 / v.z * 0.5) * kHeight;
            if (x < 0 || x > kWidth || y < 0 || y > kHeight) continue;
            double s0, t0, sx, tx, sy, ty;
            if (!CoordinatesAt(p, tri, x, y, s0, t0) || !CoordinatesAt(p, tri, x + 1, y, sx, tx) ||
                !CoordinatesAt(p, tri, x, y + 1, sy, ty))
                continue;
            double step = std::max(std::hypot(sx - s0, tx - t0), std::hypot(sy - s0, ty - t0));
            ++checked;
            ASSERT_GE(bound * 1.0001 + 1e-5, step) << "triangle " << n;
        }
    }
    // Both sides of the threshold are exercised, over many points.
    EXPECT_GT(magnified, 100);
    EXPECT_LT(magnified, 3900);
    EXPECT_GT(checked, 20000);
}

} // namespace
