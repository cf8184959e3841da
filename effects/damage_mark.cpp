// The damage marks, still a placeholder: they keep their slots in the HUD's load, tick and draw and show
// nothing yet.
#include "effects/damage_mark.h"

CDamageMark g_DamageMark;

CDamageMark::~CDamageMark() {
    if (Texture != nullptr) Texture->Release();
    if (Sprite != nullptr) Sprite->Release();
}

void CDamageMark::Init(CRenderContext*) {}

void CDamageMark::Tick() {}

void CDamageMark::Draw(CRenderContext*) {}
