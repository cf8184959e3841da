// Models, loaded once per path and shared by every object that shows them; they live until the program
// exits. A missing or unreadable model is reported on stderr (by the loader) and gives an empty mesh
// that draws nothing and never hits.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

struct CMeshData {
    std::string Path;
    ID3DXMesh* Mesh = nullptr;
    DWORD MaterialCount = 0;
    std::vector<D3DMATERIAL9> Materials;  // ambient replaced by diffuse
    std::vector<IDirect3DTexture9*> Textures;  // null: the material draws untextured

    int LoadMesh(IDirect3DDevice9* device, const std::string& path);
    void DrawMesh(IDirect3DDevice9* device);
    void ReleaseMesh();
};

extern std::string g_TextureFolder;

// The cached model for `path` (compared byte by byte), loading it on first use.
CMeshData* GetMesh(IDirect3DDevice9* device, const std::string& path);
void ReleaseAllMeshes();
