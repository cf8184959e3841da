// The one render context of the run (render_context.h). The engine owns it, so every layer that draws
// may reach it; the program's shell fills it when it makes the device (app/device_setup.cpp).
#include "engine/render_context.h"

CRenderContext g_RenderContext;
