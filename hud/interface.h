// The status panel at the bottom right of the battle view: a panel picture over a translucent black
// backing, with the player's hit points in the upper bar and the gun's reload state in the lower one
// (empty right after a shot, full when the gun may fire). One global, g_Interface, for the whole run; it
// also keeps the aim yaw and hull heading the HUD step copies every update, which the hull symbol reads.
//
// Its sprite and textures exist from the battle HUD's load to its release and are made afresh for every
// battle; the bars are recomputed by every battle update and keep their last values in between.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

class CInterface : public CObjectBase {
public:
    ~CInterface() override;

    // The sprite, then the black backing and the panel sheet.
    void Init(CRenderContext* ctx) override;
    // Backing, panel, hit-point bar, reload bar: one sprite batch.
    void Draw(CRenderContext* ctx) override;
    // The black texture, the panel texture, then the sprite; safe to repeat.
    void Release();

    // Both bars from the player's hit points (0 … 100) and reload timer, and the reload level that sets
    // the full reload time (175 − level) × 2 updates. Computed in single precision, truncated.
    void UpdateBars(std::int32_t hitPoints, std::int32_t reloadTimer, std::int32_t reloadLevel);

    RECT BackRect = {0, 0, 1, 1};
    RECT PanelRect = {0, 0, 200, 69};
    RECT HitPointBar = {};
    RECT ReloadBar = {};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* BlackTexture = nullptr;
    IDirect3DTexture9* PanelTexture = nullptr;
    float PlayerAimYaw = 0;
    float PlayerHeading = 0;
};

extern CInterface g_Interface;
