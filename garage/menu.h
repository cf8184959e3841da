// The garage scene, CMenu / g_Menu: the garage model under the dusk sky (the sequencer draws the player's
// tank in it and runs the camera's garage orbit), the shutter opening, the side bars and the menu frame
// sliding in, and the top menu with its two items, Mission and Development, over it.
//
// The sequencer calls Init when the garage is entered (after the title and after the result screen) and
// then sets MenuPhase := PHASE_START; UpdateMenu every frame once the title has ended (while the garage
// is idle it only releases, every call, and reports PHASE_IDLE); Draw while the garage is not idle;
// ReleaseMenu on a return to the title. A confirmed mission fades the garage out: the scene reports
// PHASE_END in the 86th frame after the confirmation, and the sequencer starts the battle.
//
// Keys: Left/Right move the top menu's highlight (edge-triggered, wrapping), Enter opens the highlighted
// item and Back returns to the top menu (both through the counter gate, menu_gate.h). Keys held when the
// garage opens act only after they were released.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object_base.h"
#include "engine/sound.h"
#include "engine/trace_json.h"
#include "garage/menu_state.h"
#include "platform/base/win_types.h"

class CMenu : public CObjectBase {
public:
    CMenu();
    ~CMenu() override;

    void Init(CRenderContext* ctx) override;
    void Draw(CRenderContext* ctx) override;

    float HelpX = 640;
    BYTE LeftHeld = 0;
    BYTE RightHeld = 0;
    std::int32_t MenuPhase = 0;
    std::int32_t MenuState = MENU_TOP;
    std::int32_t KeyCounter = 0;
    BYTE ItemChosen = 0;
    std::int32_t BgmVolume = 0;  // hundredths of a decibel
    std::unique_ptr<CSound> Bgm;
    std::unique_ptr<CSound> MoveSound;
    std::unique_ptr<CSound> DecideSound;
    std::unique_ptr<CSound> StartSound;
};

extern CMenu g_Menu;

// One garage frame; returns MenuPhase.
int UpdateMenu();
// Deletes at most one object marked Removed from g_ObjectList, then releases every garage resource.
// Safe to call any number of times.
void ReleaseMenu();

// The garage's part of the trace: the top menu, the mission panel and the development side.
void WriteMenuTrace(CJsonLine& json);
