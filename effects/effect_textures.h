// The effects' pictures, shared: every tank's bundle and every shell holds its effects' textures, and a
// shell is made for each shot, so the effects take each picture from the file once per device and size
// and hand out references to it. The pixels are never changed after loading, so a shared texture draws
// exactly as a texture of one's own; it also lets quads of different effects with the same picture
// (all the smoke) share their batches.
//
// A reference is given back with ReleaseEffectTexture; the picture is freed with its last reference.
// A file that fails to load is not kept (the loader reports it) and yields null. Main thread only.
#pragma once

#include "platform/graphics/device.h"
#include "platform/graphics/texture.h"

// Loaded as every effect loads its picture: at width × height, one mip level, no colour key.
IDirect3DTexture9* AcquireEffectTexture(IDirect3DDevice9* device, const char* path, UINT width, UINT height);
// Gives back one reference and clears the pointer; null is left alone.
void ReleaseEffectTexture(IDirect3DTexture9*& texture);
