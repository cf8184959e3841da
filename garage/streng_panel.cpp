// The upgrade panels' shared pieces (streng_panel.h).
#include "garage/streng_panel.h"

#include <string>

#include "engine/progress.h"
#include "garage/menu_gate.h"
#include "engine/menu_sound.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"

namespace {

// Prices upgrades, carries out a purchase and prints the figures for both panels. Each panel
// passes in its own key counter, levels and prices, while g_Money is shared: BuyLevelOnReturn
// lowers it and DrawStrengTexts shows what is left.
constexpr LONG TEXT_RIGHT = 495;
constexpr float PRICE_TOP = 67;
constexpr float PRICE_ROW_STEP = 68;
constexpr float MONEY_TOP = 255;
constexpr const char* NO_PRICE = "-----";

void DrawRightAligned(CRenderContext* ctx, const std::string& text, float top) {
    RECT rect = {0, static_cast<LONG>(top), TEXT_RIGHT, 480};
    // With no sprite given the font draws by itself, so this needs no open sprite batch. The -1
    // lets it measure the null-terminated text.
    ctx->Font->DrawTextA(nullptr, text.c_str(), -1, &rect, DT_RIGHT, MENU_TEXT_ORANGE);
}

} // namespace

std::int32_t UpgradePrice(std::int32_t level) {
    const float fifth = static_cast<float>(level) / 5.0f;
    const float base = fifth * 1000.0f;
    const float rest = fifth * 5000.0f;
    return static_cast<std::int32_t>(base + rest);
}

void BuyLevelOnReturn(std::int32_t& counter, std::int32_t shownLevel, std::int32_t price, std::int32_t& level,
                      CSound& decideSound) {
    if (!GateKey(VK_RETURN, counter)) return;
    // A price equal to g_Money is accepted and leaves 0. Only `shownLevel` is tested, so the
    // caller must keep it in step with `level`, which is raised unchecked.
    if (shownLevel >= LEVEL_MAX || price > g_Money) return;
    PlayMenuSound(decideSound);
    level += 1;
    g_Money -= price;
}

void DrawStrengTexts(CRenderContext* ctx, float y, const std::int32_t levels[STAT_COUNT],
                     const std::int32_t prices[STAT_COUNT]) {
    if (ctx->Font == nullptr) return;
    for (int i = 0; i < STAT_COUNT; ++i) {
        const std::string text = levels[i] >= LEVEL_MAX ? NO_PRICE : std::to_string(prices[i]);
        DrawRightAligned(ctx, text, y + PRICE_TOP + PRICE_ROW_STEP * static_cast<float>(i));
    }
    DrawRightAligned(ctx, std::to_string(g_Money), y + MONEY_TOP);
}
