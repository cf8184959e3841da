// Leaving out of world-space batches what cannot change a pixel (sprite_trim.h).
#include "platform/graphics/internal/sprite_trim.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/graphics/internal/stage_alpha.h"
#include "platform/graphics/internal/texture_impl.h"

namespace {

// What one more triangle, and one pixel of inner edge, cost a software rasteriser, in shaded pixels:
// setting a triangle up and binning it, and the 4 × 4 blocks along an edge that both its triangles shade.
constexpr float kTriangleCost = 40;
constexpr float kEdgeCost = 5;
constexpr float kLeastGain = 64;
// A quad this far from a parallelogram, against its sides, maps its picture with a kink along its
// diagonal that moves the texture coordinates by more than rounding would.
constexpr float kParallelogramSlack = 1e-4f;

bool IsFanQuad(const std::uint16_t* i) {
    return i[1] == i[0] + 1 && i[2] == i[0] + 2 && i[3] == i[0] && i[4] == i[0] + 2 && i[5] == i[0] + 3;
}

TexelAddress AddressOf(DWORD address) {
    // As the backend's samplers read them: clamped, or else repeated.
    return address == D3DTADDRESS_CLAMP ? TexelAddress::Clamp : TexelAddress::Wrap;
}

// A convex polygon of a few corners, on the stack: an outline (4 + 16 corners at most) cut by the near
// plane and the viewport's four sides gains one corner per cut.
template <typename Point> struct FewCorners {
    static constexpr int kMost = 32;
    Point at[kMost];
    int count = 0;
    void Add(const Point& p) {
        if (count < kMost) at[count++] = p;
    }
};

// The part of a convex polygon in clip space that falls in the viewport, in pixels: cut at the near
// plane, where everything behind the eye goes, then to the viewport's square.
float ShownPixels(const FewCorners<ClipPoint>& polygon, float halfWidth, float halfHeight) {
    FewCorners<UvPoint> flat;
    for (int i = 0; i < polygon.count; ++i) {
        const ClipPoint& a = polygon.at[i];
        const ClipPoint& b = polygon.at[(i + 1) % polygon.count];
        if (a.z >= 0 && a.w > 0) flat.Add({a.x / a.w, a.y / a.w});
        if ((a.z < 0) != (b.z < 0)) {
            const float t = a.z / (a.z - b.z);
            const float w = a.w + (b.w - a.w) * t;
            if (w > 0) flat.Add({(a.x + (b.x - a.x) * t) / w, (a.y + (b.y - a.y) * t) / w});
        }
    }
    // x ≤ 1, −x ≤ 1, y ≤ 1, −y ≤ 1
    const float sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& e : sides) {
        FewCorners<UvPoint> kept;
        for (int i = 0; i < flat.count; ++i) {
            const UvPoint& a = flat.at[i];
            const UvPoint& b = flat.at[(i + 1) % flat.count];
            const float fa = e[0] * a.u + e[1] * a.v - 1, fb = e[0] * b.u + e[1] * b.v - 1;
            if (fa <= 0) kept.Add(a);
            if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) {
                const float t = fa / (fa - fb);
                kept.Add({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
            }
        }
        flat = kept;
    }
    float twice = 0;
    for (int i = 0; i < flat.count; ++i) {
        const UvPoint& a = flat.at[i];
        const UvPoint& b = flat.at[(i + 1) % flat.count];
        twice += a.u * b.v - b.u * a.v;
    }
    return std::fabs(twice) / 2 * halfWidth * halfHeight;
}

D3DXVECTOR3 At(const BatchVertex& v) {
    return {v.x, v.y, v.z};
}

float Extent(const D3DXVECTOR3& d) {
    return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
}

} // namespace

std::size_t SpriteTrim::RectHash::operator()(const UvRect& r) const {
    std::size_t h = 0;
    for (float f : {r.u0, r.v0, r.u1, r.v1}) h = h * 1000003u ^ std::bit_cast<std::uint32_t>(f);
    return h;
}

SpriteTrim::Picture SpriteTrim::PictureFor(const RenderState& state, const TextureImpl* texture) {
    Picture p;
    // The stage's alpha must have the texture's as a factor, so that a texel of alpha 0 makes the
    // fragment's 0.
    AlphaSources alpha = AlphaSourcesOf(state);
    if (!texture || !texture->Picture() || texture->opaque || !ClearFragmentsVanish(state) || !alpha.known ||
        !alpha.texture)
        return p;
    // With more levels a minified sample reads smaller levels, which spread each texel further.
    if (const_cast<TextureImpl*>(texture)->GetLevelCount() != 1) return p;
    p.texture = texture;
    p.addressU = AddressOf(state.Get(StateField::AddressU));
    p.addressV = AddressOf(state.Get(StateField::AddressV));
    return p;
}

const AlphaOutlines* SpriteTrim::OutlinesFor(const Picture& picture, const UvRect& rect) {
    // Quads in a row mostly show the same rectangle.
    if (lastOutlines_ && lastRect_ == rect) return *lastOutlines_ ? &**lastOutlines_ : nullptr;
    const TextureImpl& texture = *picture.texture;
    const PreparedPicture* key = texture.Picture().get();
    std::vector<PictureOutlines>& kept = outlines_[key];
    // A picture freed since, whose address a new one took, says nothing about the new one.
    std::erase_if(kept, [&](const PictureOutlines& p) { return p.picture.lock().get() != key; });
    auto same = [&](const PictureOutlines& p) {
        return p.width == texture.Width() && p.height == texture.Height() && p.addressU == picture.addressU &&
               p.addressV == picture.addressV;
    };
    auto found = std::find_if(kept.begin(), kept.end(), same);
    if (found == kept.end()) {
        kept.push_back(
            {texture.Picture(), texture.Width(), texture.Height(), picture.addressU, picture.addressV, {}});
        found = kept.end() - 1;
    }
    // Rectangles that keep moving (a scrolled picture) would only fill the memory.
    if (found->byRect.size() > 4096) found->byRect.clear();
    auto [entry, made] = found->byRect.try_emplace(rect);
    if (made)
        entry->second = AlphaOutlinesOf(texture.Pixels().data(), texture.Width(), texture.Height(), rect,
                                        picture.addressU, picture.addressV);
    lastRect_ = rect;
    lastOutlines_ = &entry->second;
    return entry->second ? &*entry->second : nullptr;
}

bool SpriteTrim::AppendTrimmedQuad(const BatchVertex* q, const Clip* clip, const Picture& picture) {
    const D3DCOLOR color = q[0].color;
    if (q[1].color != color || q[2].color != color || q[3].color != color) return false;

    // The picture's rectangle, along the sides from corner 0 to 1 and from 0 to 3 (in either order).
    const float du1 = q[1].u - q[0].u, dv1 = q[1].v - q[0].v, du3 = q[3].u - q[0].u, dv3 = q[3].v - q[0].v;
    const bool uAlongFirst = dv1 == 0 && du3 == 0 && du1 != 0 && dv3 != 0;
    const bool vAlongFirst = du1 == 0 && dv3 == 0 && dv1 != 0 && du3 != 0;
    if (!uAlongFirst && !vAlongFirst) return false;
    const float uvSlack = 1e-6f * (1 + std::fabs(q[2].u) + std::fabs(q[2].v));
    if (std::fabs(q[1].u + q[3].u - q[0].u - q[2].u) > uvSlack ||
        std::fabs(q[1].v + q[3].v - q[0].v - q[2].v) > uvSlack)
        return false;
    const D3DXVECTOR3 p0 = At(q[0]), side1 = At(q[1]) - p0, side3 = At(q[3]) - p0;
    if (Extent(At(q[2]) - At(q[1]) - side3) > kParallelogramSlack * (Extent(side1) + Extent(side3)))
        return false;

    const UvRect rect{std::min(q[0].u, q[2].u), std::min(q[0].v, q[2].v), std::max(q[0].u, q[2].u),
                      std::max(q[0].v, q[2].v)};
    const AlphaOutlines* outlines = OutlinesFor(picture, rect);
    if (!outlines) return false;
    if (outlines->empty) return true; // nothing of it can show

    // Ahead of the eye, the corners' own projection bounds what the quad shades (the viewport only cuts
    // it down): most quads of a batch are too small to be worth looking at more closely.
    const float gainable = 1 - outlines->byDirections[2].share;
    if (clip[0].w > 0 && clip[1].w > 0 && clip[2].w > 0 && clip[3].w > 0) {
        float twice = 0;
        for (int k = 0; k < 4; ++k) {
            const Clip &a = clip[k], &b = clip[(k + 1) % 4];
            twice += (a.x * b.y - b.x * a.y) / (a.w * b.w);
        }
        if (std::fabs(twice) / 2 * halfWidth_ * halfHeight_ * gainable <= kLeastGain) return false;
    }

    // The outline's corners as points of the quad: a along side 1, b along side 3.
    auto sides = [&](const UvPoint& c) {
        return std::pair{uAlongFirst ? (c.u - q[0].u) / du1 : (c.v - q[0].v) / dv1,
                         uAlongFirst ? (c.v - q[0].v) / dv3 : (c.u - q[0].u) / du3};
    };
    // What each choice would shade of the viewport: clip space is linear in the quad's plane too.
    auto shown = [&](const std::vector<UvPoint>* corners) {
        FewCorners<ClipPoint> polygon;
        if (!corners) {
            for (int k = 0; k < 4; ++k) polygon.Add({clip[k].x, clip[k].y, clip[k].z, clip[k].w});
        } else {
            for (const UvPoint& c : *corners) {
                auto [a, b] = sides(c);
                auto at = [&](float Clip::*f) {
                    return clip[0].*f + a * (clip[1].*f - clip[0].*f) + b * (clip[3].*f - clip[0].*f);
                };
                polygon.Add({at(&Clip::x), at(&Clip::y), at(&Clip::z), at(&Clip::w)});
            }
        }
        return ShownPixels(polygon, halfWidth_, halfHeight_);
    };
    const float quadPixels = shown(nullptr);
    // Not even the tightest outline could save enough (a small or distant sprite, a picture that is
    // mostly shown).
    if (quadPixels * gainable <= kLeastGain) return false;
    const float across = std::sqrt(quadPixels);
    const AlphaOutline* best = nullptr;
    // The quad itself, unless an outline saves a few blocks' worth: drawn in other triangles, the pixels
    // that stay get their texture coordinates rounded another way, which is all a sprite that fills the
    // view would gain.
    float bestCost = 2 * kTriangleCost + quadPixels - kLeastGain;
    for (const AlphaOutline& o : outlines->byDirections) {
        if (o.corners.size() < 3) continue;
        // Edges beyond the quad's own diagonal.
        const float edges = std::max(0.0f, o.fanEdges - std::sqrt(2.0f));
        const float floor = kTriangleCost * float(o.corners.size() - 2) + kEdgeCost * edges * across;
        if (floor >= bestCost) continue;
        const float cost = floor + shown(&o.corners);
        if (cost < bestCost) {
            best = &o;
            bestCost = cost;
        }
    }
    if (!best) return false;

    // Each corner at the point of the quad's plane that shows its texture coordinate.
    corners_.clear();
    for (const UvPoint& c : best->corners) {
        auto [a, b] = sides(c);
        const D3DXVECTOR3 p = p0 + side1 * a + side3 * b;
        corners_.push_back({p.x, p.y, p.z, color, c.u, c.v});
    }
    // The quad's triangles turn from side 1 to side 3; the fan must turn the same way for culling.
    const bool turnsBack = uAlongFirst ? (du1 > 0) != (dv3 > 0) : (dv1 > 0) == (du3 > 0);
    if (turnsBack) std::reverse(corners_.begin(), corners_.end());
    if (trimmed_.WouldOverflow(corners_.size())) {
        overflowed_ = true;
        return true;
    }
    trimmed_.AppendFan(corners_.data(), corners_.size());
    return true;
}

const QuadBatch& SpriteTrim::Trimmed(const QuadBatch& batch, const RenderState& state,
                                     const TextureImpl* texture, const D3DXMATRIX& m, int width, int height) {
    if (batch.Key().space != BatchSpace::World || batch.Empty()) return batch;
    halfWidth_ = float(width) / 2;
    halfHeight_ = float(height) / 2;
    const std::vector<BatchVertex>& v = batch.Vertices();
    clips_.resize(v.size());
    unsigned anyOutside = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const BatchVertex& p = v[k];
        Clip& c = clips_[k];
        c.x = p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41;
        c.y = p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42;
        c.z = p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43;
        c.w = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;
        // Beyond a plane by more than the GPU's own rounding could bring back.
        const float slack = 1e-5f * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + std::fabs(c.w));
        const float beyond[6] = {c.x + c.w, c.w - c.x, c.y + c.w, c.w - c.y, c.z, c.w - c.z};
        c.outside = 0;
        for (int plane = 0; plane < 6; ++plane)
            if (beyond[plane] < -slack) c.outside |= 1u << plane;
        anyOutside |= c.outside;
    }

    const Picture picture = PictureFor(state, texture);
    if (!anyOutside && !picture.texture) return batch;
    lastOutlines_ = nullptr; // a new batch may show another picture
    const std::vector<std::uint16_t>& idx = batch.Indices();
    trimmed_.Start(batch.Key());
    overflowed_ = false;
    bool changed = false;
    auto appendTriangle = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        if (clips_[a].outside & clips_[b].outside & clips_[c].outside) {
            changed = true;
            return;
        }
        const BatchVertex corners[3] = {v[a], v[b], v[c]};
        if (trimmed_.WouldOverflow(3))
            overflowed_ = true;
        else
            trimmed_.AppendFan(corners, 3);
    };
    for (std::size_t i = 0; i < idx.size() && !overflowed_;) {
        if (i + 6 > idx.size() || !IsFanQuad(&idx[i])) {
            appendTriangle(idx[i], idx[i + 1], idx[i + 2]);
            i += 3;
            continue;
        }
        const std::uint16_t base = idx[i];
        const Clip* clip = &clips_[base];
        i += 6;
        if (clip[0].outside & clip[1].outside & clip[2].outside & clip[3].outside) {
            changed = true;
            continue;
        }
        if (picture.texture && AppendTrimmedQuad(&v[base], clip, picture)) {
            changed = true;
            continue;
        }
        if (clip[0].outside & clip[2].outside & (clip[1].outside | clip[3].outside)) {
            // One of its triangles is out of view: the other alone.
            appendTriangle(base, std::uint16_t(base + 1), std::uint16_t(base + 2));
            appendTriangle(base, std::uint16_t(base + 2), std::uint16_t(base + 3));
        } else if (trimmed_.WouldOverflow(4)) {
            overflowed_ = true;
        } else {
            trimmed_.AppendFan(&v[base], 4);
        }
    }
    return changed && !overflowed_ ? trimmed_ : batch;
}
