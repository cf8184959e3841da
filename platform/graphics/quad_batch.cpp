// CPU transform and index generation for batched triangles.
#include "platform/graphics/internal/quad_batch.h"

namespace {

// Gathers lists, strips, fans and screen quads into one indexed triangle list, so that many small
// draws can go out together. Start sets the key and empties the batch; the appenders then add
// vertices, 16-bit indices and a Run that marks where the piece lies. World vertices are
// transformed here on the CPU, which lets pieces with different matrices share a batch. No
// appender checks for room: the caller must make sure beforehand that the indices still fit in 16
// bits.
BatchVertex Transformed(const D3DVERTEX_XYZ_DIFFUSE_TEX1& s, const D3DMATRIX& m, const D3DMATRIX* t) {
    // World matrices of the game are affine, so w stays 1 and the divide is skipped.
    BatchVertex out;
    out.x = s.x * m._11 + s.y * m._21 + s.z * m._31 + m._41;
    out.y = s.x * m._12 + s.y * m._22 + s.z * m._32 + m._42;
    out.z = s.x * m._13 + s.y * m._23 + s.z * m._33 + m._43;
    out.color = s.color;
    if (t) {
        // COUNT2: (u, v, 1, 0) × T, keeping the first two results.
        out.u = s.u * t->_11 + s.v * t->_21 + t->_31;
        out.v = s.u * t->_12 + s.v * t->_22 + t->_32;
    } else {
        out.u = s.u;
        out.v = s.v;
    }
    return out;
}

} // namespace

QuadBatch::QuadBatch() {
    // Room for 4096 quads: 4 vertices each make 16384, and 6 indices each make 24576. Clearing a
    // vector keeps its capacity, so the batch can be refilled without allocating.
    vertices_.reserve(16384);
    indices_.reserve(24576);
}

void QuadBatch::Start(const BatchKey& key) {
    key_ = key;
    Clear();
}

void QuadBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // The counts are kept apart from the vectors because AppendSizeOnly raises them without
    // storing anything.
    vertexCount_ = indexCount_ = 0;
}

std::size_t QuadBatch::VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    // Without this, an empty strip or fan would count 2 vertices.
    if (primitiveCount == 0) return 0;
    switch (type) {
    case D3DPT_TRIANGLELIST:
        return std::size_t{primitiveCount} * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return std::size_t{primitiveCount} + 2;
    }
    return 0;
}

void QuadBatch::Append(D3DPRIMITIVETYPE type, UINT primitiveCount, const D3DVERTEX_XYZ_DIFFUSE_TEX1* source,
                       const D3DMATRIX& world, const D3DMATRIX* texture) {
    std::size_t count = VertexCountOf(type, primitiveCount);
    auto base = static_cast<std::uint16_t>(vertices_.size());
    // Recorded before anything is pushed, while the vector sizes are still the positions where
    // this piece begins.
    runs_.push_back({base, std::uint32_t(count), std::uint32_t(indices_.size()), 3 * primitiveCount});
    for (std::size_t i = 0; i < count; ++i) vertices_.push_back(Transformed(source[i], world, texture));
    for (UINT p = 0; p < primitiveCount; ++p) {
        std::uint16_t a, b, c;
        if (type == D3DPT_TRIANGLEFAN) {
            a = 0;
            b = static_cast<std::uint16_t>(p + 1);
            c = static_cast<std::uint16_t>(p + 2);
        } else if (type == D3DPT_TRIANGLESTRIP) {
            // Odd triangles of a strip swap two corners to keep the strip's winding.
            a = static_cast<std::uint16_t>(p);
            // Triangle 0 is (0, 1, 2) and triangle 1 is (1, 3, 2), so both face the same way under
            // culling.
            b = static_cast<std::uint16_t>(p % 2 ? p + 2 : p + 1);
            c = static_cast<std::uint16_t>(p % 2 ? p + 1 : p + 2);
        } else {
            a = static_cast<std::uint16_t>(3 * p);
            b = static_cast<std::uint16_t>(a + 1);
            c = static_cast<std::uint16_t>(a + 2);
        }
        indices_.push_back(static_cast<std::uint16_t>(base + a));
        indices_.push_back(static_cast<std::uint16_t>(base + b));
        indices_.push_back(static_cast<std::uint16_t>(base + c));
    }
    vertexCount_ = vertices_.size();
    indexCount_ = indices_.size();
}

// Counts a draw without keeping its geometry. Not to be mixed with the other appenders, which set
// both counts back to the vectors' real sizes.
void QuadBatch::AppendSizeOnly(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    vertexCount_ += VertexCountOf(type, primitiveCount);
    indexCount_ += std::size_t{primitiveCount} * 3;
}

void QuadBatch::AppendScreenQuad(const ScreenCorner corners[4], D3DCOLOR color) {
    BatchVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {corners[i].x, corners[i].y, 0.0f, color, corners[i].u, corners[i].v};
    AppendFan(quad, 4);
}

// Four corners give the indices 0, 1, 2, 0, 2, 3 above base, the pattern IsFanQuad in
// sprite_trim.cpp looks for. With fewer than three corners the run has no indices. The corners
// must not lie in this batch's own vertices, which the insert may move.
void QuadBatch::AppendFan(const BatchVertex* corners, std::size_t count) {
    auto base = static_cast<std::uint16_t>(vertices_.size());
    runs_.push_back({base, std::uint32_t(count), std::uint32_t(indices_.size()),
                     count > 2 ? std::uint32_t(3 * (count - 2)) : 0u});
    vertices_.insert(vertices_.end(), corners, corners + count);
    for (std::size_t k = 2; k < count; ++k) {
        indices_.push_back(base);
        indices_.push_back(static_cast<std::uint16_t>(base + k - 1));
        indices_.push_back(static_cast<std::uint16_t>(base + k));
    }
    vertexCount_ = vertices_.size();
    indexCount_ = indices_.size();
}

void QuadBatch::AppendRun(const QuadBatch& from, const Run& run) {
    auto base = static_cast<std::uint16_t>(vertices_.size());
    runs_.push_back({base, run.vertexCount, std::uint32_t(indices_.size()), run.indexCount});
    const BatchVertex* v = from.vertices_.data() + run.firstVertex;
    vertices_.insert(vertices_.end(), v, v + run.vertexCount);
    // Indices are moved from the old start to the new: with firstVertex 8 and base 4, index 10
    // becomes 6.
    for (std::uint32_t i = 0; i < run.indexCount; ++i)
        indices_.push_back(static_cast<std::uint16_t>(from.indices_[run.firstIndex + i] - run.firstVertex + base));
    vertexCount_ = vertices_.size();
    indexCount_ = indices_.size();
}
