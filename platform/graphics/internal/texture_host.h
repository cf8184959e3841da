// Private to the layer: what a texture needs of the device that made it.
//
// A texture holds its device for as long as it lives and asks it to make, update and destroy the GPU copy
// of its pixels. It knows the device only through this, so textures sit below the devices: the device
// base includes the texture, never the other way round.
#pragma once

#include "platform/base/win_types.h"

class TextureImpl;

class TextureHost {
public:
    // The reference a texture keeps on its device, so the device outlives every texture it made.
    virtual void HoldForTexture() = 0;
    virtual void LetGoForTexture() = 0;

    virtual void CreateTextureCopy(TextureImpl& texture) = 0;
    virtual void UpdateTextureCopy(TextureImpl& texture, UINT x, UINT y, UINT width, UINT height) = 0;
    virtual void DestroyTextureCopy(TextureImpl& texture) = 0;

protected:
    ~TextureHost() = default;
};
