// The result screen after a battle: behind the closed shutter a panel slides down and lists the mission
// time, the enemies destroyed, the rank and the points. Enter (once the panel has rested 101 updates)
// slides it back up; the update in which it leaves the screen adds the points to g_Money, capped at
// 999 999, and ends the scene. Enter held from the start ends it on the 190th update.
//
// The sequencer draws the shutter, then DrawResult, then the fade, while the phase is RUN or END.
// ReleaseResult gives back the shutter's, the fade's and the panel's sprites and textures and the music
// (which stops with it); the sequencer calls it when the screen has ended, InitResult before it loads,
// and the idle update and the return to the title as well. It may run any number of times.
#pragma once

#include <cstdint>

#include "engine/screen_fade.h"
#include "engine/shutter.h"
#include "platform/base/win_types.h"

class CJsonLine;

extern int g_ResultPhase;

// The rank of a mission time in battle-clock units; 0 means the player's tank was destroyed.
struct ResultRank {
    char Letter;
    std::int32_t Reward;
};
ResultRank RankForMissionTime(std::int32_t missionTime);

// The mission time as the panel prints it: "---------" for 0, else minutes " : " seconds, the seconds
// padded to two digits ("1 : 05").
void FormatMissionTime(std::int32_t missionTime, char* out, int size);

struct CResultPanel {
    float Y = 0;
    std::int32_t Counter = 0;
    BYTE Closing = 0;
    RECT SourceRect = {0, 0, 450, 380};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CResultPanel g_ResultPanel;
extern CShutter g_ResultShutter;
extern CScreenFade g_ResultFade;

void InitResult();
int UpdateResult();
void DrawResult();
void ReleaseResult();

// The panel, the Enter latch, the fade and the reward as the trace's "resultScreen" object.
void WriteResultTrace(CJsonLine& json);
