// The radar: a round scope in the bottom-left corner of the gunner view, centred on (75, 415), with the
// enemies within 300 world units of the player as blips, turned so that the aim direction points up, and
// a sweep line turning clockwise one degree per drawn frame. Support tanks and burning or finished
// enemies are never shown. One global, g_Radar, for the whole run.
//
// Use: Init with the HUD's load, Track every running battle update, Draw in the gunner view only,
// Release with the HUD. Blip slots are the enemies' positions in CollectByKind(KIND_ENEMY); there are six,
// and enemies listed beyond the sixth (leftovers of an earlier battle) are not shown. A slot whose enemy
// is out of range or burning keeps its old contents and is not drawn. Draw tests range and state again
// with the positions at draw time but uses the offsets and turns of the last Track. The sweep angle runs
// on across battles.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

constexpr int RADAR_BLIP_SLOTS = 6;

class CRadar : public CObjectBase {
public:
    ~CRadar() override;

    // The sprite, then the scope, the sweep and the sight sheet.
    void Init(CRenderContext* ctx) override;
    // The blips from the player's position and aim yaw and the enemies' positions and states.
    void Track();
    // Scope, sweep, blips: one sprite batch; advances the sweep.
    void Draw(CRenderContext* ctx) override;
    // The three textures, then the sprite; safe to repeat.
    void Release();

    float SweepAngle = 0;
    float BlipBearing[RADAR_BLIP_SLOTS] = {};
    float BlipDistance[RADAR_BLIP_SLOTS] = {};
    D3DXMATRIX CentreTranslation;
    D3DXMATRIX BlipTranslation[RADAR_BLIP_SLOTS];
    D3DXMATRIX HalfScaling;
    D3DXMATRIX SweepRotation;
    D3DXMATRIX BlipRotation[RADAR_BLIP_SLOTS];
    D3DXMATRIX ScopeMatrix;
    D3DXMATRIX BlipMatrix[RADAR_BLIP_SLOTS];
    D3DXVECTOR3 BlipOffset[RADAR_BLIP_SLOTS];
    D3DXVECTOR3 BlipDirection[RADAR_BLIP_SLOTS];
    RECT RadarRect = {0, 0, 270, 270};
    RECT SweepRect = {0, 0, 49, 115};
    RECT BlipRect = {569, 0, 589, 19};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* RadarTexture = nullptr;
    IDirect3DTexture9* SweepTexture = nullptr;
    IDirect3DTexture9* BlipTexture = nullptr;
    // Which slots the last Draw showed (1) or left out (0); the trace reads it.
    std::int32_t BlipDrawn[RADAR_BLIP_SLOTS] = {};

private:
    void DrawBlips();
};

extern CRadar g_Radar;
