// The mission-start intro, played over the freshly armed battle for its first 553 running updates: the
// screen fades in from black between two letterbox bars, the start banner slides in on its black band
// and out again, the bars leave the screen and the picture fades to black, which the battle's own fade
// then takes over. Its first update only switches to PHASE_RUN.
#pragma once

#include <cstdint>

#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/screen_fade.h"

extern int g_IntroPhase;

// The letterbox: two opaque black 640×70 bars with their tops at BarY.
struct CBlackBand {
    float BarY[2] = {};
    RECT SourceRect = {0, 0, 1, 1};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern std::int32_t g_IntroTimer;
extern CMissionBanner g_IntroBanner;
extern CBannerBand g_IntroBand;
extern CScreenFade g_IntroFade;
extern CBlackBand g_IntroBars;

void InitMissionIntro();
int UpdateMissionIntro();
void DrawMissionIntro();
void ReleaseMissionIntro();
