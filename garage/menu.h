// The garage scene, CMenu / g_Menu, as far as the sequencer sees it: Init when the garage is entered,
// UpdateMenu every frame once the title has ended (PHASE_START → PHASE_RUN; while idle it only releases,
// every call), Draw while it is not idle, ReleaseMenu on every idle update and on a return to the title.
//
// For now the scene is a stand-in that ends on its first running update, which sends every run straight
// on to the battle; the real garage keeps this protocol.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "platform/win_types.h"

enum MenuState : int {
    MENU_MISSION = 0,
    MENU_DEVELOP = 1,
    MENU_TOP = 3,
    MENU_RETURN = 4,
};

class CMenu : public CObjectBase {
public:
    void Init(CRenderContext* ctx) override;
    void Draw(CRenderContext* ctx) override;

    float HelpX = 640;
    BYTE LeftHeld = 0;
    BYTE RightHeld = 0;
    std::int32_t MenuPhase = 0;
    std::int32_t MenuState = MENU_TOP;
    std::int32_t KeyCounter = 0;
};

extern CMenu g_Menu;

int UpdateMenu();
// Also deletes one object marked Removed from g_ObjectList per call.
void ReleaseMenu();
