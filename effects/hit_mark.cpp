// The hit mark, still a placeholder: it keeps its slots in the HUD's load, tick and draw and shows
// nothing yet.
#include "effects/hit_mark.h"

CHitMark g_HitMark;

CHitMark::~CHitMark() {
    if (Texture != nullptr) Texture->Release();
    if (Sprite != nullptr) Sprite->Release();
}

void CHitMark::Init(CRenderContext*) {}

void CHitMark::Tick() {}

void CHitMark::Draw(CRenderContext*) {}
