// A small terrain for the battle's tests: a square grid over −50 … 50 in x and z whose height is any
// function of (x, z), as a cached mesh that the map, the shells' look-ahead and the tanks' probes can hit.
#pragma once

#include <functional>

#include "engine/mesh_cache.h"
#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"

class CGroundFixture {
public:
    using Height = std::function<float(float x, float z)>;

    CGroundFixture(IDirect3DDevice9* device, const Height& height, float half = 50, int cells = 10) {
        MeshGeometry geometry;
        float step = 2 * half / static_cast<float>(cells);
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i) {
                float x = -half + step * static_cast<float>(i);
                float z = -half + step * static_cast<float>(j);
                geometry.vertices.push_back({x, height(x, z), z, 0, 1, 0, 0, 0});
            }
        }
        std::vector<DWORD> attributes;
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                std::uint32_t a = static_cast<std::uint32_t>(j * (cells + 1) + i);
                std::uint32_t b = a + 1;
                std::uint32_t c = a + static_cast<std::uint32_t>(cells + 1);
                std::uint32_t d = c + 1;
                geometry.indices.insert(geometry.indices.end(), {a, c, b, b, c, d});
                attributes.insert(attributes.end(), {0, 0});
            }
        }
        data_.Mesh = new ID3DXMesh(device, std::move(geometry), std::move(attributes));
    }
    ~CGroundFixture() { data_.ReleaseMesh(); }
    CGroundFixture(const CGroundFixture&) = delete;
    CGroundFixture& operator=(const CGroundFixture&) = delete;

    CMeshData* Mesh() { return &data_; }

private:
    CMeshData data_;
};
