// The typed briefing (briefing_text.h).
#include "garage/briefing_text.h"

#include <string>

#include "garage/menu_sprite.h"
#include "platform/graphics/font.h"

CBriefingText g_BriefingText;

namespace {

constexpr std::int32_t TYPE_EVERY_ABOVE = 5;
constexpr std::int32_t BYTES_PER_STEP = 2;

struct CSentence {
    const char* Utf8;
    std::int32_t Length;  // in double-byte units: the typing stops at twice this many bytes
    std::int32_t FirstClock;
    std::int32_t LastClock;
};

constexpr std::int32_t NO_END = 0x7FFFFFFF;
const CSentence SENTENCES[] = {
    {"今回の作戦は作戦地域周辺に展開している敵部隊の排除です。", 28, 51, 299},
    {"敵の数は然程多くはありませんが、出来るだけ複数の敵を同時に \n \n"
     "相手にするのではなく、各個撃破を念頭に行動しましょう。",
     58, 351, 849},
    {"それでは準備ができ次第、出撃してください。", 21, 901, NO_END},
};
constexpr int SENTENCE_COUNT = 3;

// The clock values just before each window, at which the typing starts over.
bool StartsOver(std::int32_t clock) {
    return clock == 50 || clock == 350 || clock == 900;
}

const std::string& Cp932Sentence(int index) {
    static const std::string texts[SENTENCE_COUNT] = {
        Utf8ToCp932(SENTENCES[0].Utf8),
        Utf8ToCp932(SENTENCES[1].Utf8),
        Utf8ToCp932(SENTENCES[2].Utf8),
    };
    return texts[index];
}

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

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
        if (g_BriefingText.Visible < BYTES_PER_STEP * g_BriefingText.Length)
            g_BriefingText.Visible += BYTES_PER_STEP;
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
        g_BriefingText.Length = SENTENCES[i].Length;
        if (ctx->Font == nullptr) return;
        const std::string& text = Cp932Sentence(i);
        RECT rect = {30, 335, 640, 480};
        ctx->Font->DrawTextA(nullptr, text.c_str(), WholeCharacterBytes(text.c_str(), g_BriefingText.Visible),
                             &rect, DT_LEFT | DT_TOP, MENU_WHITE);
        return;
    }
}
