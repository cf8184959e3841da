// The status panel (interface.h). The panel sheet holds the panel in {0, 0, 200, 69} and one 152 × 22 bar
// graphic at x 38 … 190, y 72 … 94; a bar of fraction f shows its left part {38, 72, 38 + f × 152, 94}.
#include "hud/interface.h"

#include "engine/picture.h"

CInterface g_Interface;

namespace {

constexpr const char* PICTURE_PANEL = "./data/image/Battle/UI/Interface.png";
constexpr UINT PANEL_WIDTH = 200;
constexpr UINT PANEL_HEIGHT = 96;

constexpr LONG BAR_LEFT = 38;
constexpr LONG BAR_TOP = 72;
constexpr LONG BAR_BOTTOM = 94;
constexpr float BAR_LENGTH = 152;

constexpr int BAR_ALPHA = 180;
constexpr int BACKING_ALPHA = 160;

// The bar graphic cut at `fraction` of its length; fractions are floats, as the panel always had them.
RECT BarOf(float fraction) {
    return {BAR_LEFT, BAR_TOP, static_cast<LONG>(fraction * BAR_LENGTH + static_cast<float>(BAR_LEFT)),
            BAR_BOTTOM};
}

void DrawAt(ID3DXSprite* sprite, const D3DXMATRIX& transform, IDirect3DTexture9* texture, const RECT& source,
            int alpha) {
    sprite->SetTransform(&transform);
    const D3DXVECTOR3 centre(0, 0, 0);
    sprite->Draw(texture, &source, &centre, nullptr, PictureColor(alpha));
}

} // namespace

CInterface::~CInterface() {
    Release();
}

void CInterface::Init(CRenderContext* ctx) {
    Sprite = CreatePictureSprite(ctx->Device);
    BlackTexture = LoadPicture(ctx->Device, PICTURE_BLACKBASE, 1, 1);
    PanelTexture = LoadPicture(ctx->Device, PICTURE_PANEL, PANEL_WIDTH, PANEL_HEIGHT);
}

void CInterface::UpdateBars(std::int32_t hitPoints, std::int32_t reloadTimer, std::int32_t reloadLevel) {
    HitPointBar = BarOf(static_cast<float>(hitPoints) / 100.0f);
    // The full reload time the gun receives when it fires; a timer at or below 0 is a loaded gun.
    const float reloadTime = static_cast<float>((175 - reloadLevel) * 2);
    const float left = reloadTimer > 0 ? static_cast<float>(reloadTimer) : 0.0f;
    ReloadBar = BarOf(1.0f - left / reloadTime);
}

void CInterface::Draw(CRenderContext*) {
    if (Sprite == nullptr) return;
    Sprite->Begin(0);
    // The backing is the 1×1 black texel stretched over x 430 … 630, y 390 … 470.
    DrawAt(Sprite, ScaledAt(200, 80, 430, 390), BlackTexture, BackRect, BACKING_ALPHA);
    DrawAt(Sprite, PlacedAt(430, 400), PanelTexture, PanelRect, 255);
    DrawAt(Sprite, PlacedAt(468, 406), PanelTexture, HitPointBar, BAR_ALPHA);
    DrawAt(Sprite, PlacedAt(468, 441), PanelTexture, ReloadBar, BAR_ALPHA);
    Sprite->End();
}

void CInterface::Release() {
    ReleasePicture(BlackTexture);
    ReleasePicture(PanelTexture);
    ReleasePicture(Sprite);
}
