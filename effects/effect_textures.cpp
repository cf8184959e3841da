// The effects' shared pictures (effect_textures.h).
#include "effects/effect_textures.h"

#include <map>
#include <string>
#include <tuple>

namespace {

using TextureKey = std::tuple<IDirect3DDevice9*, std::string, UINT, UINT>;

// Entries live exactly as long as their texture: the last release erases them.
std::map<TextureKey, IDirect3DTexture9*>& SharedTextures() {
    static std::map<TextureKey, IDirect3DTexture9*> textures;
    return textures;
}

}  // namespace

// Returns one reference for the caller, to be given back through ReleaseEffectTexture. Size is
// part of the key, so one file at two sizes makes two textures.
IDirect3DTexture9* AcquireEffectTexture(IDirect3DDevice9* device, const char* path, UINT width, UINT height) {
    TextureKey key{device, path, width, height};
    auto found = SharedTextures().find(key);
    if (found != SharedTextures().end()) {
        found->second->AddRef();
        return found->second;
    }
    IDirect3DTexture9* texture = nullptr;
    D3DXCreateTextureFromFileExA(device, path, width, height, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                 D3DX_FILTER_NONE, D3DX_DEFAULT, 0, nullptr, nullptr, &texture);
    // The map takes no reference of its own, so the callers' last release can reach zero. A failed
    // load is not stored, and the next request tries again.
    if (texture != nullptr) SharedTextures().emplace(key, texture);
    return texture;
}

void ReleaseEffectTexture(IDirect3DTexture9*& texture) {
    if (texture == nullptr) return;
    if (texture->Release() == 0) {
        // A leftover entry would hand out a destroyed texture. The pointer is only compared here,
        // not followed.
        for (auto it = SharedTextures().begin(); it != SharedTextures().end(); ++it)
            if (it->second == texture) {
                SharedTextures().erase(it);
                break;
            }
    }
    // Clears the caller's own pointer, so a repeated call returns at once.
    texture = nullptr;
}
