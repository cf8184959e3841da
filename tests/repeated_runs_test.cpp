// Runs of a batch drawn over themselves: found only where the same vertices follow each other, kept once
// with their count, in the batch's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/internal/quad_batch.h"
#include "platform/graphics/internal/repeated_runs.h"

namespace {

// A batch of quads named by letters, a quad at x = its letter; '0' is a quad with no alpha.
QuadBatch BatchOf(const std::string& quads) {
    QuadBatch batch;
    batch.Start(BatchKey{});
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (char c : quads) {
        float x = float(c);
        D3DCOLOR color = c == '0' ? 0x00FFFFFFu : 0x80FFFFFFu;
        D3DVERTEX_XYZ_DIFFUSE_TEX1 v[4] = {
            {x, 1, 0, color, 0, 0}, {x + 1, 1, 0, color, 1, 0}, {x + 1, 0, 0, color, 1, 1}, {x, 0, 0, color, 0, 1}};
        batch.Append(D3DPT_TRIANGLEFAN, 2, v, world, nullptr);
    }
    return batch;
}

// The parts as "letters×count" joined by spaces.
std::string Parts(const std::vector<RepeatedPart>& parts, std::size_t used) {
    std::string out;
    for (std::size_t i = 0; i < used; ++i) {
        if (!out.empty()) out += ' ';
        for (const QuadBatch::Run& run : parts[i].batch.Runs())
            out += char(parts[i].batch.Vertices()[run.firstVertex].x);
        out += "x" + std::to_string(parts[i].repeats);
    }
    return out;
}

TEST(SplitRepeats, KeepsEachRepeatedRunOnceInOrder) {
    struct Case {
        const char* quads;
        const char* parts; // "" when nothing repeats
    } cases[] = {
        {"abc", ""},
        {"aaabbbccc", "abcx3"},
        {"aaabbbcd", "abx3 cdx1"},
        {"abbba", "ax1 bx3 ax1"},
        {"aabbbb", "ax2 bx4"},
        {"000a", ""},       // runs that show nothing are left as they are
        {"a000bb", "a000x1 bx2"},
    };
    std::vector<RepeatedPart> parts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quads);
        QuadBatch batch = BatchOf(c.quads);
        std::size_t used = SplitRepeats(batch, parts);
        EXPECT_EQ(Parts(parts, used), c.parts);
        // Each part's triangles are its own runs' corners, whatever batch they came from.
        for (std::size_t i = 0; i < used; ++i)
            for (std::uint16_t index : parts[i].batch.Indices()) EXPECT_LT(index, parts[i].batch.Vertices().size());
    }
}

} // namespace
