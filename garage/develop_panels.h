// The development side of the garage as CMenu sees it: the development menu and its sub-panels (the
// weapon choice, the weapon upgrade panel and the hull upgrade panel), initialised, updated, drawn and
// released with the garage.
//
// g_DevelopFlags.Busy is 1 while a sub-panel slides in, is open or slides out; while it is set the
// garage leaves VK_BACK to that panel.
#pragma once

#include "engine/render_context.h"
#include "engine/trace_json.h"
#include "platform/base/win_types.h"

struct CDevelopFlags {
    BYTE Busy = 0;
};
extern CDevelopFlags g_DevelopFlags;

// From CMenu::Init: Busy := 0, the development menu, then the weapon choice, the hull panel and the
// weapon upgrade panel, in this order.
void InitDevelopPanels(CRenderContext* ctx);
// Every garage frame whose MenuState is MENU_DEVELOP or MENU_RETURN.
void UpdateDevelopPanels(int state);
// Every garage frame: the development menu, the weapon choice, the hull panel, the weapon upgrade panel
// (a closed panel lies above the screen).
void DrawDevelopPanels(CRenderContext* ctx);
// From ReleaseMenu, in the order they were drawn; null pointers are skipped.
void ReleaseDevelopPanels();
// The development side's part of the trace.
void WriteDevelopTrace(CJsonLine& json);
