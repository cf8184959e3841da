// The face of the hit mark and the damage marks as the battle HUD sees them. The marks belong to the
// effects, but their sprite and texture live and die with the HUD: the HUD's load calls Init, its step
// calls Tick once per battle update, its draw sequence calls Draw where the mark belongs, its release
// calls Release, and its trace asks each mark to write its opacities. The effects define the two
// references, next to the marks themselves.
#pragma once

#include "engine/object_base.h"

class CJsonLine;

class CHudMark : public CObjectBase {
public:
    // One battle update; consumes the hit flag the shells set.
    virtual void Tick() = 0;
    // The texture, then the sprite; safe to repeat.
    virtual void Release() = 0;
    // The mark's opacities, as name:value pairs of the HUD's trace object.
    virtual void WriteTrace(CJsonLine& json) const = 0;
};

// g_HitMark: the flash at the screen centre after a hit by the player.
extern CHudMark& g_HudHitMark;
// g_DamageMark: the arrows toward the enemies that hit the player.
extern CHudMark& g_HudDamageMark;
