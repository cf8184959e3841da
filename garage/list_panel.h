// The two small list panels of the development side, the development menu and the weapon choice: a
// 251 × 156 picture at (45, Y) with two entries, and a 126 × 35 highlight at (133, 90 + 51·Item) taken from
// one column of the shared 252 × 70 highlight sheet (the development menu's entries on the left, the
// weapons on the right). The highlight keeps its place while the panel slides: it is dark then.
//
// A list record has the fields Y, Item, Alpha, PanelRect, HighlightRect, Sprite, PanelTexture,
// HighlightTexture, Chosen, DecideSound and MoveSound; these helpers work on any such record.
#pragma once

#include "engine/picture.h"
#include "engine/render_context.h"
#include "garage/menu_sprite.h"
#include "garage/panel_keys.h"

constexpr const char* PICTURE_LIST_HIGHLIGHT = "./data/image/Menu/kaihatuakarui.png";
constexpr int LIST_ENTRY_COUNT = 2;
constexpr LONG LIST_HIGHLIGHT_WIDTH = 126;
constexpr LONG LIST_HIGHLIGHT_HEIGHT = 35;

// The highlight of `item` in the sheet's column `column` (0 left, 1 right).
constexpr RECT ListHighlightRect(int column, std::int32_t item) {
    return {LIST_HIGHLIGHT_WIDTH * column, item * LIST_HIGHLIGHT_HEIGHT, LIST_HIGHLIGHT_WIDTH * (column + 1),
            item * LIST_HIGHLIGHT_HEIGHT + LIST_HIGHLIGHT_HEIGHT};
}

// One batch: the panel, then its highlight.
template <class List> void DrawListPanel(const List& list) {
    if (list.Sprite == nullptr) return;
    list.Sprite->Begin(0);
    DrawPictureAt(list.Sprite, list.PanelTexture, list.PanelRect, 45, list.Y);
    DrawPictureAt(list.Sprite, list.HighlightTexture, list.HighlightRect, 133,
                  static_cast<float>(list.Item * 51 + 90), PictureColor(list.Alpha));
    list.Sprite->End();
}

// The two textures, the sprite, then the sound buffers; anything already released is skipped.
template <class List> void ReleaseListPanel(List& list) {
    ReleasePicture(list.PanelTexture);
    ReleasePicture(list.HighlightTexture);
    ReleasePicture(list.Sprite);
    list.DecideSound->Release();
    list.MoveSound->Release();
}

// Init of either list: its highlight rectangle on the sheet's `column` for the item it had, hidden, dark,
// back on the first entry and not chosen; then a new sprite, the panel picture, the highlight sheet and
// the two sounds. Whatever the list still held is released first.
template <class List> void InitListPanel(List& list, CRenderContext* ctx, const char* panelPath, int column) {
    ReleaseListPanel(list);
    list.HighlightRect = ListHighlightRect(column, list.Item);
    list.PanelRect = {0, 0, 251, 156};
    list.Y = PANEL_HIDDEN_Y;
    list.Alpha = 0;
    list.Item = 0;
    list.Chosen = 0;
    list.Sprite = CreatePictureSprite(ctx->Device);
    list.PanelTexture = LoadPicture(ctx->Device, panelPath, 251, 156);
    list.HighlightTexture = LoadPicture(ctx->Device, PICTURE_LIST_HIGHLIGHT, 252, 70);
    list.DecideSound->Load(SOUND_DECIDE);
    list.MoveSound->Load(SOUND_MENU_MOVE);
}
