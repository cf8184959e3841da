// Matrix and vector helpers against values worked out by hand in Direct3D's conventions: row vectors,
// left-handed, yaw from +z toward +x, roll then pitch then yaw, depth mapped to [0, 1].
#include <gtest/gtest.h>

#include "platform/base/d3dx_math.h"

namespace {

// Sends a few chosen points through matrices built by the D3DX helpers and compares the results
// with known answers. Apply carries a point through a matrix, ExpectNear checks the point that
// comes out, and ExpectIdentity checks a whole matrix. The tests share no state, so their order
// does not matter. Results that may be rounded are allowed a small error.
constexpr float kEps = 1e-5f;

// The transform divides by w, so projections can be checked this way as well as rotations and
// moves.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, D3DXVECTOR3 v) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

void ExpectIdentity(const D3DXMATRIX& m, float eps) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, eps) << r << "," << c;
}

TEST(MatrixRotation, SingleAxesTurnTheWayDirect3DDoes) {
    const float q = D3DXToRadian(90);
    D3DXMATRIX m;
    // Yaw turns +z toward +x; pitch turns +z down (toward −y); roll turns +x toward +y.
    ExpectNear(Apply(*D3DXMatrixRotationY(&m, q), {0, 0, 1}), {1, 0, 0});
    ExpectNear(Apply(*D3DXMatrixRotationX(&m, q), {0, 0, 1}), {0, -1, 0});
    ExpectNear(Apply(*D3DXMatrixRotationZ(&m, q), {1, 0, 0}), {0, 1, 0});
    // An axis of length 2 must turn the point just as a unit axis would, so the helper has to
    // normalise it.
    D3DXVECTOR3 axis(0, 2, 0);
    ExpectNear(Apply(*D3DXMatrixRotationAxis(&m, &axis, q), {0, 0, 1}), {1, 0, 0});
}

TEST(MatrixRotation, YawPitchRollAppliesRollThenPitchThenYaw) {
    const float q = D3DXToRadian(90);
    D3DXMATRIX m;
    // Pitched down, then yawed: still straight down. Yawing first would give +x.
    ExpectNear(Apply(*D3DXMatrixRotationYawPitchRoll(&m, q, q, 0), {0, 0, 1}), {0, -1, 0});
    // Rolled to +y, then yawed: still +y. Yawing first would give −z.
    ExpectNear(Apply(*D3DXMatrixRotationYawPitchRoll(&m, q, 0, q), {1, 0, 0}), {0, 1, 0});

    // Quarter turns only swap axes and signs, so uneven angles are compared too. With row vectors
    // the leftmost factor, rz, acts first.
    D3DXMATRIX rz, rx, ry;
    D3DXMatrixRotationZ(&rz, 0.7f);
    D3DXMatrixRotationX(&rx, -0.4f);
    D3DXMatrixRotationY(&ry, 2.1f);
    D3DXMatrixRotationYawPitchRoll(&m, 2.1f, -0.4f, 0.7f);
    D3DXMATRIX product = rz * rx * ry;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), product(r, c), kEps);
}

TEST(MatrixProduct, LeftFactorAppliesFirstAndOutputMayAlias) {
    D3DXMATRIX t, s;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    D3DXMatrixScaling(&s, 2, 2, 2);
    // The origin moves to (1, 2, 3) and is then doubled; in the other order scaling leaves it at
    // zero.
    ExpectNear(Apply(t * s, {0, 0, 0}), {2, 4, 6});
    ExpectNear(Apply(s * t, {0, 0, 0}), {1, 2, 3});
    // The output is also the left input, so storing elements before all are read would spoil the
    // product. (1, 0, 0) moves to (2, 2, 3), then doubles.
    D3DXMatrixMultiply(&t, &t, &s);
    ExpectNear(Apply(t, {1, 0, 0}), {4, 4, 6});
}

TEST(MatrixProjection, PerspectiveFovLHMapsNearToZeroAndFarToOne) {
    D3DXMATRIX p;
    D3DXMatrixPerspectiveFovLH(&p, D3DXToRadian(90), 4.0f / 3.0f, 1.0f, 100.0f);
    // The vertical scale is 1 / tan(45°) = 1; divided by the 4:3 aspect it gives 0.75 across.
    EXPECT_NEAR(p._11, 0.75f, kEps);
    EXPECT_NEAR(p._22, 1.0f, kEps);
    EXPECT_NEAR(p._33, 100.0f / 99.0f, kEps);
    EXPECT_EQ(p._34, 1.0f);
    EXPECT_NEAR(p._43, -100.0f / 99.0f, kEps);
    EXPECT_EQ(p._44, 0.0f);
    // At z = 1 the depth terms cancel; at z = 100 they give (10000 − 100) / 99 = 100, and dividing
    // by w = 100 leaves 1.
    ExpectNear(Apply(p, {0, 0, 1}), {0, 0, 0});
    ExpectNear(Apply(p, {0, 0, 100}), {0, 0, 1});
    // Divided by w = z: x by the narrower horizontal scale, y by the vertical one.
    ExpectNear(Apply(p, {1, 1, 2}), {0.375f, 0.5f, (2 - 1) * 100.0f / 99.0f / 2});
}

TEST(MatrixProjection, OrthoOffCenterMapsPixelsToClipSpace) {
    D3DXMATRIX o;
    // Bottom is 480 and top is 0, which flips y: pixel rows count downward while clip space counts
    // upward.
    D3DXMatrixOrthoOffCenterLH(&o, 0, 640, 480, 0, 0, 1);
    ExpectNear(Apply(o, {0, 0, 0}), {-1, 1, 0});
    ExpectNear(Apply(o, {640, 480, 1}), {1, -1, 1});
}

TEST(MatrixView, LookAtLHPutsTheTargetOnPlusZAndRightOnPlusX) {
    D3DXMATRIX v;
    D3DXVECTOR3 eye(5, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&v, &eye, &at, &up);
    ExpectNear(Apply(v, {0, 0, 0}), {0, 0, 5});
    // Looking toward −x with y up, +z lies to the right in a left-handed frame.
    ExpectNear(Apply(v, {0, 0, 1}), {1, 0, 5});
    ExpectNear(Apply(v, {0, 1, 0}), {0, 1, 5});
}

TEST(MatrixInverse, ProductWithOriginalIsIdentity) {
    D3DXMATRIX r, s, t, p;
    D3DXMatrixRotationYawPitchRoll(&r, 1.1f, 0.3f, -0.2f);
    D3DXMatrixScaling(&s, 2, 0.5f, 3);
    D3DXMatrixTranslation(&t, 25, -4, 12);
    D3DXMatrixPerspectiveFovLH(&p, 0.8f, 1.333f, 0.5f, 200);
    // The second product contains a projection, so its last column is not (0, 0, 0, 1) and an
    // inverse meant only for affine matrices would fail.
    for (const D3DXMATRIX& m : {s * r * t, r * t * p}) {
        D3DXMATRIX inv;
        ASSERT_NE(D3DXMatrixInverse(&inv, nullptr, &m), nullptr);
        ExpectIdentity(m * inv, 1e-4f);
        ExpectIdentity(inv * m, 1e-4f);
    }
    float det = 0;
    D3DXMATRIX inv;
    D3DXMatrixInverse(&inv, &det, &s);
    EXPECT_NEAR(det, 3.0f, kEps);
}

TEST(MatrixInverse, SingularMatrixGivesNullAndLeavesOutputAlone) {
    D3DXMATRIX flat;
    D3DXMatrixScaling(&flat, 1, 0, 1);
    D3DXMATRIX out(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
    const D3DXMATRIX before = out;
    // Starting at −1 shows that the determinant is written even when no inverse exists.
    float det = -1;
    EXPECT_EQ(D3DXMatrixInverse(&out, &det, &flat), nullptr);
    EXPECT_EQ(det, 0.0f);
    EXPECT_TRUE(out == before);
}

TEST(VectorTransform, CoordDividesByWAndNormalIgnoresTranslation) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, 10, 20, 30);
    // With w = 2 the moved point (11, 22, 33) is halved by the coordinate transform, while the
    // four-component one keeps w undivided.
    m._44 = 2;
    D3DXVECTOR3 v(1, 2, 3), out;
    D3DXVec3TransformCoord(&out, &v, &m);
    ExpectNear(out, {5.5f, 11, 16.5f});
    D3DXVECTOR4 w;
    D3DXVec3Transform(&w, &v, &m);
    EXPECT_EQ(w, D3DXVECTOR4(11, 22, 33, 2));
    D3DXVec3TransformNormal(&out, &v, &m);
    ExpectNear(out, {1, 2, 3});
}

TEST(VectorHelpers, NormalizeCrossAndLerp) {
    D3DXVECTOR3 zero, out(9, 9, 9);
    // A zero vector has no direction; the result must be zero, not a division by zero or the old
    // nines.
    D3DXVec3Normalize(&out, &zero);
    EXPECT_EQ(out, D3DXVECTOR3(0, 0, 0));
    D3DXVECTOR3 v(3, 0, 4);
    D3DXVec3Normalize(&out, &v);
    ExpectNear(out, {0.6f, 0, 0.8f});
    D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0);
    D3DXVec3Cross(&out, &x, &y);
    EXPECT_EQ(out, D3DXVECTOR3(0, 0, 1));
    D3DXVec3Lerp(&out, &x, &y, 0.25f);
    ExpectNear(out, {0.75f, 0.25f, 0});
    D3DXVECTOR2 flat(0, 0), flatOut(1, 1);
    D3DXVec2Normalize(&flatOut, &flat);
    EXPECT_EQ(flatOut, D3DXVECTOR2(0, 0));
}

} // namespace
