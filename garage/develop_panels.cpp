// The development side of the garage (develop_panels.h). Its menus are not built yet: the development
// item of the top menu opens an empty layer that VK_BACK leaves again.
#include "garage/develop_panels.h"

CDevelopFlags g_DevelopFlags;

void InitDevelopPanels(CRenderContext*) {
    g_DevelopFlags.Busy = 0;
}

void UpdateDevelopPanels(int) {}

void DrawDevelopPanels(CRenderContext*) {}

void ReleaseDevelopPanels() {}

void WriteDevelopTrace(CJsonLine&) {}
