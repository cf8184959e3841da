// The two upgrade panels, the hull's and the weapon's: a 501 × 300 picture at (45, Y) with three stat
// rows, each with its lit label under a pulsing 79 × 37 highlight, a row of level marks (one 8 × 16 mark
// per level, nine at most), the price of the next level or "-----" at the top level, and the player's
// points at the bottom. Prices and points are drawn right-aligned at x 495 in the garage's orange.
//
// An upgrade panel record has the fields Y, HighlightNudge, RowNudge, Alpha, Item, PanelRect,
// HighlightRect, MarkRect, Sprite, PanelTexture, LabelTexture, MarkTexture, DecideSound and MoveSound;
// these helpers work on either record. The highlight keeps its place while the panel slides: it is dark
// then.
#pragma once

#include <cstdint>

#include "engine/picture.h"
#include "engine/render_context.h"
#include "garage/menu_sprite.h"
#include "garage/panel_keys.h"

constexpr int STAT_COUNT = 3;
constexpr const char* PICTURE_STAT_LABELS = "./data/image/Menu/KaizouLv.png";
constexpr const char* PICTURE_LEVEL_MARK = "./data/image/Menu/StrengMark.png";
// The label sheet holds six lit labels side by side: the weapon's stats in cells 0–2, the hull's in 3–5.
constexpr int HULL_LABEL_CELL = 3;
constexpr int WEAPON_LABEL_CELL = 0;
constexpr LONG STAT_LABEL_WIDTH = 79;
constexpr LONG STAT_LABEL_HEIGHT = 37;

constexpr RECT StatLabelRect(int cell) {
    return {STAT_LABEL_WIDTH * cell, 0, STAT_LABEL_WIDTH * (cell + 1), STAT_LABEL_HEIGHT};
}

// The price of the level after `level`: 1200 × level for every level 1 … 9, computed in single precision
// as level / 5 × 1000 + level / 5 × 5000 and truncated.
std::int32_t UpgradePrice(std::int32_t level);

// VK_RETURN through the gate buys one level: when `shownLevel` is below 9 and `price` is within g_Money,
// the decide sound, `level` + 1 and the price taken from g_Money. A refused purchase is silent.
void BuyLevelOnReturn(std::int32_t& counter, std::int32_t shownLevel, std::int32_t price, std::int32_t& level,
                      CSound& decideSound);

// The prices ("-----" from level 9 on) and the points, for a panel whose top edge is at `y`.
void DrawStrengTexts(CRenderContext* ctx, float y, const std::int32_t levels[STAT_COUNT],
                     const std::int32_t prices[STAT_COUNT]);

// The three textures, the sprite, then the sound buffers; anything already released is skipped.
template <class Panel> void ReleaseStrengPanel(Panel& panel) {
    ReleasePicture(panel.PanelTexture);
    ReleasePicture(panel.LabelTexture);
    ReleasePicture(panel.MarkTexture);
    ReleasePicture(panel.Sprite);
    panel.DecideSound->Release();
    panel.MoveSound->Release();
}

// Init of either panel: hidden, its rectangles (the highlight on the sheet's `labelCell` + Item), dark,
// then a new sprite, the panel, label and mark pictures and the two sounds. Item, Exit and the key
// counter are left as they were. Whatever the panel still held is released first.
template <class Panel>
void InitStrengPanel(Panel& panel, CRenderContext* ctx, const char* panelPath, int labelCell) {
    ReleaseStrengPanel(panel);
    panel.Y = PANEL_HIDDEN_Y;
    panel.HighlightRect = StatLabelRect(labelCell + panel.Item);
    panel.PanelRect = {0, 0, 501, 300};
    panel.MarkRect = {0, 0, 8, 16};
    panel.Alpha = 0;
    panel.Sprite = CreatePictureSprite(ctx->Device);
    panel.PanelTexture = LoadPicture(ctx->Device, panelPath, 501, 300);
    panel.LabelTexture = LoadPicture(ctx->Device, PICTURE_STAT_LABELS, 474, 37);
    panel.MarkTexture = LoadPicture(ctx->Device, PICTURE_LEVEL_MARK, 8, 16);
    panel.DecideSound->Load(SOUND_DECIDE);
    panel.MoveSound->Load(SOUND_MENU_MOVE);
}

// One batch of the panel, its highlight and the level marks of `levels`, then the texts.
template <class Panel>
void DrawStrengPanel(Panel& panel, CRenderContext* ctx, const std::int32_t levels[STAT_COUNT],
                     const std::int32_t prices[STAT_COUNT]) {
    if (panel.Sprite == nullptr) return;
    panel.Sprite->Begin(0);
    DrawPictureAt(panel.Sprite, panel.PanelTexture, panel.PanelRect, 45, panel.Y);
    // The lower rows' labels sit a pixel further left (and the last one a pixel higher) on the sheet.
    panel.HighlightNudge[0] = panel.Item == 0 ? 0.0f : 1.0f;
    panel.HighlightNudge[1] = panel.Item == 2 ? 1.0f : 0.0f;
    DrawPictureAt(panel.Sprite, panel.LabelTexture, panel.HighlightRect, 139 - panel.HighlightNudge[0],
                  115 - panel.HighlightNudge[1] + static_cast<float>(69 * panel.Item),
                  PictureColor(panel.Alpha));
    for (int i = 0; i < STAT_COUNT; ++i) {
        panel.RowNudge = i == 2 ? 1.0f : 0.0f;
        const float markY = panel.Y + 74 + panel.RowNudge + static_cast<float>(67 * i);
        for (int j = 0; j < levels[i]; ++j)
            DrawPictureAt(panel.Sprite, panel.MarkTexture, panel.MarkRect, static_cast<float>(269 + 12 * j),
                          markY);
    }
    panel.Sprite->End();
    DrawStrengTexts(ctx, panel.Y, levels, prices);
}
