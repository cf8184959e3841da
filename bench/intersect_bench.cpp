// Ray casts against a terrain-sized mesh: 20 000 triangles of gentle dunes over −320…320, the hierarchy
// against testing every triangle, for the two kinds of ray the battle casts: straight down from above a
// tank (ground contact) and nearly horizontal along a shell's path. The setup checks that both searches
// give the same answer for every ray before anything is timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/graphics/mesh.h"

namespace {

// A cell is 640 / 100 = 6.4 units wide, and the grid has 101 × 101 vertices, one more per side
// than cells.
constexpr int kCells = 100; // 100 × 100 cells, two triangles each
constexpr float kExtent = 320;

// The mesh and both ray sets take their heights from this one function, so ray origins follow the
// dunes. Heights stay within ±5.5, the sum of the two amplitudes.
float DuneHeight(float x, float z) {
    return 4 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 1.5f * std::sin(x * 0.063f + z * 0.047f);
}

// Vertices go in row by row along x, which the index formula below relies on. The caller owns the
// returned mesh and gives it up with Release.
ID3DXMesh* Terrain() {
    MeshGeometry g;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            // kExtent is a float, so the division is not an integer one: x = 0, 50 and 100 give
            // −320, 0 and 320.
            float px = -kExtent + 2 * kExtent * x / kCells, pz = -kExtent + 2 * kExtent * z / kCells;
            g.vertices.push_back({px, DuneHeight(px, pz), pz, 0, 1, 0, 0, 0});
        }
    auto at = [](int x, int z) { return std::uint32_t(z * (kCells + 1) + x); };
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // Both triangles share the diagonal from (x, z) to (x + 1, z + 1) and wind the same
            // way; cell (0, 0) gives 0, 101, 102 and 0, 102, 1.
            g.indices.insert(g.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            g.indices.insert(g.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    return new ID3DXMesh(nullptr, std::move(g), {});
}

struct Ray {
    D3DXVECTOR3 origin, dir;
};

// The fixed seed gives the same rays to both searches. The ±293 field keeps every origin 27 units
// inside the mesh edge, so there is ground below each.
std::vector<Ray> DownRays() {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> field(-293, 293);
    std::vector<Ray> rays;
    for (int i = 0; i < 512; ++i) {
        float x = field(rng), z = field(rng);
        rays.push_back({{x, DuneHeight(x, z) + 5, z}, {0, -1, 0}});
    }
    return rays;
}

// Droop is the slope before normalising: −0.08 loses 2 units of height in 25 of travel, while a
// positive value climbs, so a ray may leave the terrain without a hit.
std::vector<Ray> ShellRays() {
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> field(-293, 293), heading(0, 2 * D3DX_PI), droop(-0.08f, 0.01f);
    std::vector<Ray> rays;
    for (int i = 0; i < 512; ++i) {
        float x = field(rng), z = field(rng), h = heading(rng);
        D3DXVECTOR3 dir(std::sin(h), droop(rng), std::cos(h));
        D3DXVec3Normalize(&dir, &dir);
        rays.push_back({{x, DuneHeight(x, z) + 2, z}, dir});
    }
    return rays;
}

// The member initialisers build the mesh and rays before the constructor body checks them.
struct Fixture {
    ID3DXMesh* mesh = Terrain();
    std::vector<Ray> down = DownRays(), shell = ShellRays();

    Fixture() {
        for (const auto* set : {&down, &shell})
            for (const Ray& r : *set) Check(r);
    }

    // Faces and distances start at 0 so that a miss which leaves them unwritten still compares
    // equal. Distances must match bit for bit, and the barycentric coordinates are not compared.
    void Check(const Ray& r) const {
        BOOL h1, h2;
        DWORD f1 = 0, f2 = 0;
        float u1, v1, d1 = 0, u2, v2, d2 = 0;
        D3DXIntersect(mesh, &r.origin, &r.dir, &h1, &f1, &u1, &v1, &d1, nullptr, nullptr);
        D3DXIntersectBruteForce(mesh, &r.origin, &r.dir, &h2, &f2, &u2, &v2, &d2);
        if (h1 != h2 || f1 != f2 || std::memcmp(&d1, &d2, sizeof d1) != 0) {
            std::fprintf(stderr, "hierarchy and brute force disagree: %d/%d face %u/%u at %g/%g\n", h1, h2,
                         f1, f2, d1, d2);
            std::abort();
        }
    }
};

// Built and checked on the first call only. Cast's callers reach it before the timed loop, so that
// cost stays out of the figures.
const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

template <bool kBrute> void Cast(benchmark::State& state, const std::vector<Ray>& rays) {
    ID3DXMesh* mesh = Shared().mesh;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The index wraps, so iteration 512 casts ray 0 again.
        const Ray& r = rays[i++ % rays.size()];
        BOOL hit;
        float distance;
        if (kBrute)
            D3DXIntersectBruteForce(mesh, &r.origin, &r.dir, &hit, nullptr, nullptr, nullptr, &distance);
        else
            D3DXIntersect(mesh, &r.origin, &r.dir, &hit, nullptr, nullptr, nullptr, &distance, nullptr,
                          nullptr);
        hits += hit;
        benchmark::DoNotOptimize(distance);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Bvh_Down(benchmark::State& s) {
    Cast<false>(s, Shared().down);
}
void BM_Brute_Down(benchmark::State& s) {
    Cast<true>(s, Shared().down);
}
void BM_Bvh_Shell(benchmark::State& s) {
    Cast<false>(s, Shared().shell);
}
void BM_Brute_Shell(benchmark::State& s) {
    Cast<true>(s, Shared().shell);
}

// The time includes generating the vertices and indices, not just the hierarchy, as each iteration
// starts from a new mesh.
void BM_BuildHierarchy(benchmark::State& state) {
    for (auto _ : state) {
        ID3DXMesh* mesh = Terrain();
        benchmark::DoNotOptimize(&mesh->Bvh());
        mesh->Release();
    }
}

} // namespace

BENCHMARK(BM_Bvh_Down);
BENCHMARK(BM_Brute_Down);
BENCHMARK(BM_Bvh_Shell);
BENCHMARK(BM_Brute_Shell);
BENCHMARK(BM_BuildHierarchy)->Unit(benchmark::kMillisecond);
