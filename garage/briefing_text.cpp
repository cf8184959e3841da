// The typed briefing (briefing_text.h).
#include "garage/briefing_text.h"

#include <string>

#include "engine/game_texts.h"
#include "garage/menu_sprite.h"
#include "platform/graphics/font.h"

// UpdateBriefingText runs the typing and the clock, and DrawBriefingText picks the sentence for
// that clock. They depend on each other: drawing sets Length, which limits how far the update
// raises Visible, and drawing also clears Visible between sentences. Visible counts CP932 bytes,
// so it is cut back to whole characters before printing.
CBriefingText g_BriefingText;

namespace {

constexpr std::int32_t TYPE_EVERY_ABOVE = 5;

struct CSentence {
    const char* Context; // its text in the table of the player's language
    std::int32_t FirstClock;
    std::int32_t LastClock;
};

constexpr std::int32_t NO_END = 0x7FFFFFFF;
const CSentence SENTENCES[] = {
    {"briefing.1", 51, 299},
    {"briefing.2", 351, 849},
    {"briefing.3", 901, NO_END},
};
constexpr int SENTENCE_COUNT = 3;

// The clock values just before each window, at which the typing starts over.
bool StartsOver(std::int32_t clock) {
    return clock == 50 || clock == 350 || clock == 900;
}

// Bytes 0xA1 to 0xDF lie between the two ranges because they are single-byte katakana in CP932.
bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// One character appears at each step: a text written in double-byte characters (the Japanese) grows by
// two bytes, the spaces and line ends among them two at a time as well; a single-byte text by one.
std::int32_t BytesPerStep(const std::string& text) {
    for (char c : text)
        if (IsLeadByte(static_cast<unsigned char>(c))) return 2;
    return 1;
}

} // namespace

int BriefingTypeSteps(const std::string& text) {
    const std::int32_t step = BytesPerStep(text);
    return static_cast<int>((static_cast<std::int32_t>(text.size()) + step - 1) / step);
}

// With two double-byte characters and bytes = 3, the result is 2: the second would end at 4. A
// lead byte right before the terminator counts as one byte, so the walk cannot step over the end.
int WholeCharacterBytes(const char* text, int bytes) {
    int at = 0;
    while (text[at] != '\0') {
        const int width = IsLeadByte(static_cast<unsigned char>(text[at])) && text[at + 1] != '\0' ? 2 : 1;
        if (at + width > bytes) break;
        at += width;
    }
    return at;
}

void UpdateBriefingText() {
    const std::int32_t before = g_BriefingText.TypeTick;
    g_BriefingText.TypeTick += 1;
    if (before > TYPE_EVERY_ABOVE) {
        g_BriefingText.TypeTick = 0;
        if (g_BriefingText.Visible < g_BriefingText.Step * g_BriefingText.Length)
            g_BriefingText.Visible += g_BriefingText.Step;
    }
    g_BriefingText.TextClock += 1;
}

void DrawBriefingText(CRenderContext* ctx) {
    const std::int32_t clock = g_BriefingText.TextClock;
    if (StartsOver(clock)) {
        g_BriefingText.Visible = 0;
        return;
    }
    for (int i = 0; i < SENTENCE_COUNT; ++i) {
        if (clock < SENTENCES[i].FirstClock || clock > SENTENCES[i].LastClock) continue;
        const std::string& text = GameTextCp932(SENTENCES[i].Context);
        g_BriefingText.Length = BriefingTypeSteps(text);
        g_BriefingText.Step = BytesPerStep(text);
        if (ctx->Font == nullptr) return;
        RECT rect = {30, 335, 640, 480};
        ctx->Font->DrawTextA(nullptr, text.c_str(), WholeCharacterBytes(text.c_str(), g_BriefingText.Visible),
                             &rect, DT_LEFT | DT_TOP, MENU_WHITE);
        return;
    }
}
