// The title screen, the first scene and the one the quit dialog returns to: the title picture with its
// blinking prompt and version text over looping music. Enter (after the first 100 updates) plays the
// blast, closes the shutter, fades the music out and ends the scene: 40 updates of shutter, 500 of
// music, one more to report PHASE_END. Purely 2D: it needs no camera.
//
// InitTitle loads everything; UpdateTitle runs every frame of the whole run and, once the scene is
// idle, only releases (every call). DrawTitle draws only while the scene runs or has just ended.
#pragma once

#include <cstdint>

#include "engine/screen_fade.h"
#include "engine/shutter.h"
#include "engine/sound.h"
#include "platform/win_types.h"

extern int g_TitlePhase;

// The title's state, exposed for the trace and the tests.
struct CTitleState {
    std::int32_t FrameCounter = 0;
    std::int32_t MusicVolume = 0;
    BYTE Closing = 0;
    std::int32_t PromptAlpha = 255;
    BYTE PromptBlink = 0;
};
extern CTitleState g_Title;
extern CScreenFade g_TitleFade;
extern CShutter g_TitleShutter;
extern CSound g_TitleMusic;
extern CSound g_TitleBlast;

void InitTitle();
int UpdateTitle();
void DrawTitle();
void ReleaseTitle();
