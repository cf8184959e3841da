// The run of DrawPrimitiveUP triangles (and sprite and glyph quads) that will become one GL draw.
//
// Vertices are transformed on the CPU as they arrive (by the world matrix, and the texture matrix when
// the COUNT2 transform is on), so draws with different world matrices share a batch: only a change of
// the batch key (packed state, texture, space) or of the view or projection ends one. Indices are 16-bit;
// a batch that would pass kMaxVertices reports Full() and the device flushes it first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/d3dx_math.h"
#include "platform/graphics/device.h"
#include "platform/graphics/internal/render_state.h"

class TextureImpl;

// World: positions in world space, drawn with the view and projection. Screen: back-buffer pixels.
enum class BatchSpace : std::uint8_t { World, Screen };

struct BatchKey {
    RenderState state;
    const TextureImpl* texture = nullptr;
    BatchSpace space = BatchSpace::World;
    bool operator==(const BatchKey& other) const = default;
};

struct BatchVertex {
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
static_assert(sizeof(BatchVertex) == 24);

// A corner of a screen-space quad: pixel position and texture coordinate.
struct ScreenCorner {
    float x, y, u, v;
};

class QuadBatch {
public:
    static constexpr std::size_t kMaxVertices = 65536;

    QuadBatch();

    const BatchKey& Key() const { return key_; }
    bool Empty() const { return indexCount_ == 0; }
    // True when `vertexCount` more vertices would not fit.
    bool WouldOverflow(std::size_t vertexCount) const { return vertexCount_ + vertexCount > kMaxVertices; }
    void Start(const BatchKey& key);
    void Clear();

    // primitiveCount triangles of `type` from `source`, transformed by world (and texture, when given).
    void Append(D3DPRIMITIVETYPE type, UINT primitiveCount, const D3DVERTEX_XYZ_DIFFUSE_TEX1* source,
                const D3DMATRIX& world, const D3DMATRIX* texture);
    // Corners in fan order (top-left, top-right, bottom-right, bottom-left).
    void AppendScreenQuad(const ScreenCorner corners[4], D3DCOLOR color);
    // A convex polygon as a fan of triangles from its first corner, its corners as they are.
    void AppendFan(const BatchVertex* corners, std::size_t count);
    // As Append, for a batch that will not be drawn: only its sizes grow, which is all its accounting (GL
    // draws, triangles, when it is full) needs. A batch takes either kind of append, never both.
    void AppendSizeOnly(D3DPRIMITIVETYPE type, UINT primitiveCount);
    // The batch's sizes, by either kind of append.
    std::size_t IndexCount() const { return indexCount_; }

    // What each append added (by Append and AppendFan), in order.
    struct Run {
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    const std::vector<Run>& Runs() const { return runs_; }
    // Appends a run of another batch as it is.
    void AppendRun(const QuadBatch& from, const Run& run);

    const std::vector<BatchVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }

    // How many vertices a primitive run uses; 0 for types the device does not draw.
    static std::size_t VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount);

private:
    BatchKey key_;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Run> runs_;
    std::size_t vertexCount_ = 0, indexCount_ = 0;
};
