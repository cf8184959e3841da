// Finding the runs a batch draws over themselves (repeated_runs.h).
#include "platform/graphics/internal/repeated_runs.h"

#include <cstring>

namespace {

// The same vertices, and the same triangles of them. A run none of whose corners has any alpha (a faded or
// not yet shown effect) is left as it is: it draws nothing, and merging it would only split the batch.
bool SameRun(const QuadBatch& batch, const QuadBatch::Run& a, const QuadBatch::Run& b) {
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
    bool shows = false;
    for (std::uint32_t i = 0; i < a.vertexCount && !shows; ++i)
        shows = batch.Vertices()[a.firstVertex + i].color >> 24 != 0;
    if (!shows) return false;
    const BatchVertex* va = batch.Vertices().data() + a.firstVertex;
    const BatchVertex* vb = batch.Vertices().data() + b.firstVertex;
    if (std::memcmp(va, vb, a.vertexCount * sizeof(BatchVertex)) != 0) return false;
    const std::uint16_t* ia = batch.Indices().data() + a.firstIndex;
    const std::uint16_t* ib = batch.Indices().data() + b.firstIndex;
    for (std::uint32_t i = 0; i < a.indexCount; ++i)
        if (ia[i] - a.firstVertex != ib[i] - b.firstVertex) return false;
    return true;
}

} // namespace

std::size_t SplitRepeats(const QuadBatch& batch, std::vector<RepeatedPart>& parts) {
    const std::vector<QuadBatch::Run>& runs = batch.Runs();
    bool repeats = false;
    for (std::size_t i = 1; i < runs.size() && !repeats; ++i) repeats = SameRun(batch, runs[i - 1], runs[i]);
    if (!repeats) return 0;

    std::size_t used = 0;
    for (std::size_t i = 0; i < runs.size();) {
        int count = 1;
        while (i + count < runs.size() && SameRun(batch, runs[i], runs[i + count])) ++count;
        if (used == 0 || parts[used - 1].repeats != count) {
            if (used == parts.size()) parts.emplace_back();
            parts[used].batch.Start(batch.Key());
            parts[used].repeats = count;
            ++used;
        }
        parts[used - 1].batch.AppendRun(batch, runs[i]);
        i += std::size_t(count);
    }
    return used;
}
