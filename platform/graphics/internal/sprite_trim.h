// Private to the layer: the world-space batch as the GL backend hands it to GL, with what cannot change a
// pixel left out.
//
// Two things are left out. Triangles wholly outside the view volume: GL would clip them to nothing, but a
// software rasteriser still shades their corners and clips them (the track ruts behind the camera).
// And the parts of sprite quads where the texture reads alpha 0: a fragment of alpha 0 blended as source
// alpha over the back buffer, with no depth write, leaves its pixel as it was, and smoke and fire
// pictures are mostly such texels around their middle. Such a quad is drawn as the outline of its
// picture's visible part (alpha_outline.h) cut out of it, in its own plane, with the texture coordinates
// and colour the quad would give there: that holds where the quad maps its picture affinely (a
// parallelogram showing an axis-aligned rectangle of the picture, in one colour), and other quads are
// drawn as they come. The outline is picked by the quad's size on screen: every triangle more costs the
// rasteriser setup and shades again the blocks along each new edge, which a small sprite's saved pixels
// do not repay; below that size the quad itself is drawn.
//
// The triangles keep the batch's order, so whatever blending and depth make of them is unchanged.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/graphics/internal/alpha_outline.h"
#include "platform/base/d3dx_math.h"
#include "platform/graphics/internal/quad_batch.h"
#include "platform/graphics/internal/render_state.h"

class TextureImpl;
struct PreparedPicture;

// A point in clip space.
struct ClipPoint {
    float x, y, z, w;
};

class SpriteTrim {
public:
    // What to draw for a world-space batch in `state` with `texture` bound (null for none, or for the
    // white stand-in): the batch itself when nothing can be left out, a trimmed copy otherwise, valid
    // until the next call. `viewProjection` takes world space to clip space; the viewport is `width` ×
    // `height` pixels.
    const QuadBatch& Trimmed(const QuadBatch& batch, const RenderState& state, const TextureImpl* texture,
                             const D3DXMATRIX& viewProjection, int width, int height);

private:
    struct Clip {
        float x, y, z, w;
        unsigned outside; // a bit per plane the corner lies beyond
    };
    // How a trimmable quad's picture is read: which outlines to look up, and how to place them.
    struct Picture {
        const TextureImpl* texture = nullptr; // null: quads are drawn as they come
        TexelAddress addressU = TexelAddress::Wrap, addressV = TexelAddress::Wrap;
    };

    static Picture PictureFor(const RenderState& state, const TextureImpl* texture);
    // Appends what quad `q` (four corners in fan order) leaves after trimming; false when it is to be
    // drawn as it is.
    bool AppendTrimmedQuad(const BatchVertex* q, const Clip* clip, const Picture& picture);
    const AlphaOutlines* OutlinesFor(const Picture& picture, const UvRect& rect);

    QuadBatch trimmed_;
    std::vector<Clip> clips_;
    std::vector<BatchVertex> corners_;
    float halfWidth_ = 0, halfHeight_ = 0;
    bool overflowed_ = false; // the trimmed copy ran out of 16-bit indices: the batch is drawn whole

    // Outlines by picture and rectangle, made once: sheets show a few cells, sprites their whole picture.
    struct RectHash {
        std::size_t operator()(const UvRect& r) const;
    };
    struct PictureOutlines {
        std::weak_ptr<const PreparedPicture> picture; // to tell a reused address from the same picture
        unsigned width = 0, height = 0;
        TexelAddress addressU = TexelAddress::Wrap, addressV = TexelAddress::Wrap;
        std::unordered_map<UvRect, std::optional<AlphaOutlines>, RectHash> byRect;
    };
    std::unordered_map<const PreparedPicture*, std::vector<PictureOutlines>> outlines_;
    // The rectangle looked up last in this batch, and what it found.
    UvRect lastRect_;
    const std::optional<AlphaOutlines>* lastOutlines_ = nullptr;
};
