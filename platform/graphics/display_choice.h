// How the device shows the game's 640×480 picture on the screen it has: the render scale, the
// anti-aliasing and the texture filtering, as the player or the command line chose them.
//
// The game always sees a 640×480 device; only the back buffer behind it grows. "authentic" draws 640×480
// pixels as the game always did; a whole number N draws 640N×480N; "native" draws as many pixels as the
// picture has on screen (the letterboxed 4:3 area of the window, never fewer than 640×480). What is left
// unchosen follows the renderer: a graphics card gets the native scale, 4 samples and 8× anisotropic
// filtering, a software renderer (which draws every pixel on the processor) today's picture: authentic,
// no multisampling, no anisotropy.
//
// Direct3DUseDisplay applies to the game's device (not to the offscreen devices of tests and tools, which
// always draw the authentic picture), from its next frame: the settings screen changes it while the game
// runs.
#pragma once

#include <string>

enum class RenderScale { Default, Authentic, Native, Whole };

struct DisplayChoice {
    RenderScale scale = RenderScale::Default;
    int wholeScale = 1;  // 1 to 4, with RenderScale::Whole
    int antialias = -1;  // samples: 0, 2, 4 or 8; -1 for the renderer's default
    int anisotropy = -1; // 1 to 16; -1 for the renderer's default
    bool operator==(const DisplayChoice&) const = default;
};

// The choice with every default settled for a renderer.
struct DisplayPlan {
    RenderScale scale = RenderScale::Authentic; // never Default
    int wholeScale = 1;
    int samples = 0;
    int anisotropy = 1;
};
DisplayPlan PlanDisplay(const DisplayChoice& choice, bool softwareRenderer);
// The back buffer's pixels under a plan for a window whose picture area is windowWidth × windowHeight
// (its letterboxed 4:3 part, for the native scale).
struct PixelSize {
    int width = 640, height = 480;
    bool operator==(const PixelSize&) const = default;
};
PixelSize BackBufferSizeFor(const DisplayPlan& plan, int windowWidth, int windowHeight);

// "authentic", "native" or 1 to 4; false (the choice untouched) for anything else.
bool ParseRenderScale(const std::string& text, DisplayChoice* choice);
// 0, 2, 4 or 8.
bool ParseAntialias(const std::string& text, DisplayChoice* choice);
// 1 to 16.
bool ParseAnisotropy(const std::string& text, DisplayChoice* choice);

void Direct3DUseDisplay(const DisplayChoice& choice);
const DisplayChoice& Direct3DDisplay();
// Counts the changes of the choice, so that a device sees a new one at a glance.
unsigned Direct3DDisplayGeneration();
// `base` with what `over` chooses put over it (the command line over the settings file).
DisplayChoice DisplayChoiceOver(const DisplayChoice& base, const DisplayChoice& over);
