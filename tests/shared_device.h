// One null device for a whole test program. Models live in the process-wide mesh cache and keep the
// device they were loaded with, so every test that loads through GetMesh must use this same device.
#pragma once

#include "platform/graphics/device.h"

inline IDirect3DDevice9* SharedNullDevice() {
    static IDirect3DDevice9* device = CreateNullDevice();
    return device;
}
