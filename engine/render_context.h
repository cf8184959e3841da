// The one record of the graphics state every Init, Update, Draw and Reset receives as `ctx`: the device,
// the font, the present parameters kept for Reset, and the camera, view and projection matrices.
#pragma once

#include "platform/base/d3dx_math.h"
#include "platform/graphics/device.h"
#include "platform/graphics/font.h"

struct CRenderContext {
    D3DXMATRIX CameraMatrix;  // the camera's world matrix last given to SetViewFromCamera
    D3DXMATRIX ViewMatrix;    // inverse of CameraMatrix: the current D3DTS_VIEW
    D3DXMATRIX ProjMatrix;    // the current D3DTS_PROJECTION
    IDirect3D9* Direct3D = nullptr;
    IDirect3DDevice9* Device = nullptr;
    UINT Adapter = 0;
    D3DPRESENT_PARAMETERS PresentParams{};
    ID3DXFont* Font = nullptr;

    CRenderContext() {
        D3DXMatrixIdentity(&CameraMatrix);
        D3DXMatrixIdentity(&ViewMatrix);
        D3DXMatrixIdentity(&ProjMatrix);
    }
};

extern CRenderContext g_RenderContext;
