// Loading, drawing and caching the .x models. The cache is a map from the path exactly as the caller
// spells it to one CMeshData that lives until ReleaseAllMeshes at exit, so objects keep raw pointers.
// A model that fails to load still gets its entry (an empty mesh from the loader, or none at all): it is
// reported once, draws nothing and never hits, and is not retried.
#include "engine/mesh_cache.h"

#include <cstdio>
#include <map>

std::string g_TextureFolder = "./data/xfile/Texture/";

namespace {

std::map<std::string, CMeshData*>* g_MeshCache = nullptr;

template <typename T> void ReleaseAndClear(T*& resource) {
    if (resource == nullptr) return;
    resource->Release();
    resource = nullptr;
}

void OptimizeInto(CMeshData& data, ID3DXMesh* loaded, ID3DXBuffer* adjacency) {
    const DWORD* adjacencyIn =
        adjacency != nullptr ? static_cast<const DWORD*>(adjacency->GetBufferPointer()) : nullptr;
    ID3DXMesh* optimized = nullptr;
    HRESULT hr = loaded->Optimize(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE |
                                      D3DXMESH_MANAGED,
                                  adjacencyIn, nullptr, nullptr, nullptr, &optimized);
    if (SUCCEEDED(hr) && optimized != nullptr) {
        loaded->Release();
        data.Mesh = optimized;
    } else {
        data.Mesh = loaded;
    }
}

IDirect3DTexture9* LoadMaterialTexture(IDirect3DDevice9* device, const char* fileName) {
    // A material without a texture name draws in its colour alone; there is nothing to look for.
    if (fileName == nullptr || fileName[0] == '\0') return nullptr;
    char texturePath[1024];
    std::snprintf(texturePath, sizeof texturePath, "%s%s", g_TextureFolder.c_str(), fileName);
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileA(device, texturePath, &texture))) texture = nullptr;
    return texture;
}

} // namespace

int CMeshData::LoadMesh(IDirect3DDevice9* device, const std::string& path) {
    Path = path;
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD materialCount = 0;
    ID3DXMesh* loaded = nullptr;
    D3DXLoadMeshFromXA(path.c_str(), D3DXMESH_MANAGED, device, &adjacency, &materials, nullptr,
                       &materialCount, &loaded);
    if (loaded != nullptr) OptimizeInto(*this, loaded, adjacency);
    ReleaseAndClear(adjacency);

    if (materials == nullptr) materialCount = 0;
    MaterialCount = materialCount;
    Materials.assign(MaterialCount, D3DMATERIAL9{});
    Textures.assign(MaterialCount, nullptr);
    const auto* fileMaterials =
        materials != nullptr ? static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer()) : nullptr;
    for (DWORD i = 0; i < MaterialCount; ++i) {
        Materials[i] = fileMaterials[i].MatD3D;
        Materials[i].Ambient = Materials[i].Diffuse;
        Textures[i] = LoadMaterialTexture(device, fileMaterials[i].pTextureFilename);
    }
    ReleaseAndClear(materials);
    return 1;
}

void CMeshData::DrawMesh(IDirect3DDevice9* device) {
    if (Mesh == nullptr) return;
    for (DWORD i = 0; i < MaterialCount; ++i) {
        device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
        device->SetMaterial(&Materials[i]);
        device->SetTexture(0, Textures[i]);
        Mesh->DrawSubset(i);
        device->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    }
}

void CMeshData::ReleaseMesh() {
    if (Mesh == nullptr) return;
    Materials.clear();
    for (IDirect3DTexture9*& texture : Textures) ReleaseAndClear(texture);
    Textures.clear();
    MaterialCount = 0;
    ReleaseAndClear(Mesh);
}

CMeshData* GetMesh(IDirect3DDevice9* device, const std::string& path) {
    if (g_MeshCache == nullptr) g_MeshCache = new std::map<std::string, CMeshData*>();
    auto found = g_MeshCache->find(path);
    if (found != g_MeshCache->end()) return found->second;
    auto* data = new CMeshData();
    data->LoadMesh(device, path);
    (*g_MeshCache)[path] = data;
    return data;
}

void ReleaseAllMeshes() {
    if (g_MeshCache == nullptr) return;
    for (auto& [path, data] : *g_MeshCache) {
        data->ReleaseMesh();
        delete data;
        data = nullptr;
    }
    delete g_MeshCache;
    g_MeshCache = nullptr;
}
