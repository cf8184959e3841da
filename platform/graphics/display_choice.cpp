// Reading and settling the display choice (display_choice.h).
#include "platform/graphics/display_choice.h"

#include <charconv>

#include "platform/graphics/internal/back_buffer.h"

namespace {

// This and the counter below change together, and only in Direct3DUseDisplay.
DisplayChoice g_choice;
unsigned g_generation = 0;

// The whole text must be a number: "4x", " 4" and "+4" all fail, while "-1" parses and is left to
// the caller's range check. "4x" still stores 4 before failing, so callers parse into a local and
// not into the choice.
bool ParseInt(const std::string& text, int* value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

DisplayPlan PlanDisplay(const DisplayChoice& choice, bool softwareRenderer) {
    DisplayPlan plan;
    plan.scale = choice.scale;
    if (plan.scale == RenderScale::Default)
        plan.scale = softwareRenderer ? RenderScale::Authentic : RenderScale::Native;
    // A multiplier left in the choice beside another scale is ignored here.
    plan.wholeScale = choice.scale == RenderScale::Whole ? choice.wholeScale : 1;
    // 0 samples is a real choice, so only a negative value falls back to the renderer's default;
    // anisotropy starts at 1, so there 0 falls back too.
    plan.samples = choice.antialias >= 0 ? choice.antialias : softwareRenderer ? 0 : 4;
    plan.anisotropy = choice.anisotropy >= 1 ? choice.anisotropy : softwareRenderer ? 1 : 8;
    return plan;
}

PixelSize BackBufferSizeFor(const DisplayPlan& plan, int windowWidth, int windowHeight) {
    switch (plan.scale) {
    case RenderScale::Whole:
        return {640 * plan.wholeScale, 480 * plan.wholeScale};
    case RenderScale::Native: {
        // The 4:3 area the window shows the picture in; a window smaller than the game's screen still
        // gets the game's pixels, scaled down.
        PictureRect area = LetterboxInto(640, 480, windowWidth, windowHeight);
        // The empty braces give PixelSize's own defaults, 640×480, not zero. An 800×450 window has
        // a 600×450 area and so takes this path.
        if (area.width < 640 || area.height < 480) return {};
        return {area.width, area.height};
    }
    default:
        return {};
    }
}

bool ParseRenderScale(const std::string& text, DisplayChoice* choice) {
    if (text == "authentic" || text == "native") {
        choice->scale = text == "authentic" ? RenderScale::Authentic : RenderScale::Native;
        return true;
    }
    int whole = 0;
    if (!ParseInt(text, &whole) || whole < 1 || whole > 4) return false;
    choice->scale = RenderScale::Whole;
    choice->wholeScale = whole;
    return true;
}

bool ParseAntialias(const std::string& text, DisplayChoice* choice) {
    int samples = 0;
    if (!ParseInt(text, &samples) || (samples != 0 && samples != 2 && samples != 4 && samples != 8))
        return false;
    choice->antialias = samples;
    return true;
}

bool ParseAnisotropy(const std::string& text, DisplayChoice* choice) {
    int anisotropy = 0;
    if (!ParseInt(text, &anisotropy) || anisotropy < 1 || anisotropy > 16) return false;
    choice->anisotropy = anisotropy;
    return true;
}

void Direct3DUseDisplay(const DisplayChoice& choice) {
    // Setting the same choice again leaves the generation alone, so it doesn't look like a change.
    if (choice == g_choice) return;
    g_choice = choice;
    ++g_generation;
}

unsigned Direct3DDisplayGeneration() {
    return g_generation;
}

DisplayChoice DisplayChoiceOver(const DisplayChoice& base, const DisplayChoice& over) {
    DisplayChoice out = base;
    // The multiplier travels with its scale: a base of Whole 3 under an `over` that sets only
    // antialias 0 stays at 3 and loses its multisampling.
    if (over.scale != RenderScale::Default) {
        out.scale = over.scale;
        out.wholeScale = over.wholeScale;
    }
    if (over.antialias >= 0) out.antialias = over.antialias;
    if (over.anisotropy >= 1) out.anisotropy = over.anisotropy;
    return out;
}

// The reference is to the live choice, so a later Direct3DUseDisplay shows through it; copy it to
// keep an old value.
const DisplayChoice& Direct3DDisplay() {
    return g_choice;
}
