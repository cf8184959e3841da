// The mission-start intro (mission_intro.h): its timer, the letterbox, banner, band and fade.
#include "screens/mission_intro.h"

#include <cstdint>

#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/picture.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/screen_fade.h"
#include "engine/trace_json.h"

// Runs the intro as a small state machine on g_IntroPhase, with one timer that drives the fade and
// the bars. InitMissionIntro resets the timer and loads the pictures but leaves the phase alone;
// UpdateMissionIntro then advances one step per call, and drawing happens only in PHASE_RUN and
// PHASE_END. Once PHASE_END is reached the phase stays there until outside code changes it, and an
// update in PHASE_IDLE releases the resources.
int g_IntroPhase = 0;

namespace {

// The letterbox: two opaque black 640×70 bars with their tops at BarY.
struct CBlackBand {
    float BarY[2] = {};
    RECT SourceRect = {0, 0, 1, 1};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

std::int32_t g_IntroTimer = 0;
CMissionBanner g_IntroBanner;
CBannerBand g_IntroBand;
CScreenFade g_IntroFade;
CBlackBand g_IntroBars;

constexpr int INTRO_HOLD = 500; // running updates before the bars leave and the fade closes

// The fade opens from 255 in 85 updates of 3. From timer 501 it closes in 51 updates of 5,
// reaching 255 at timer 551, and the update at 552 sets PHASE_END.
void RunIntro() {
    const std::int32_t t = g_IntroTimer;
    g_IntroBanner.Update(0);
    g_IntroBand.Update(0);
    if (t <= INTRO_HOLD) {
        if (g_IntroFade.Alpha > 0) g_IntroFade.Alpha -= 3;
    }
    if (t > INTRO_HOLD) {
        if (g_IntroFade.Alpha < 255) {
            g_IntroFade.Alpha += 5;
        } else {
            g_IntroPhase = PHASE_END;
        }
        // Seven steps of 10 take the top bar from 0 to -70 and the bottom one from 410 to 480;
        // testing the top bar alone serves both.
        if (g_IntroBars.BarY[0] > -70) {
            g_IntroBars.BarY[0] -= 10;
            g_IntroBars.BarY[1] += 10;
        }
    }
    g_IntroTimer += 1;
}

void DrawBars() {
    if (g_IntroBars.Sprite == nullptr) return;
    D3DXVECTOR3 centre(0, 0, 0);
    g_IntroBars.Sprite->Begin(0);
    for (float barY : g_IntroBars.BarY) {
        // The source is a single texel, so the scale factors are the bar's size in pixels.
        D3DXMATRIX matrix = ScaledAt(640, 70, 0, barY);
        g_IntroBars.Sprite->SetTransform(&matrix);
        g_IntroBars.Sprite->Draw(g_IntroBars.Texture, &g_IntroBars.SourceRect, &centre, nullptr, 0xFFFFFFFF);
    }
    g_IntroBars.Sprite->End();
}

} // namespace

void InitMissionIntro() {
    IDirect3DDevice9* device = g_RenderContext.Device;
    g_IntroTimer = 0;
    g_IntroFade.Init(&g_RenderContext);
    g_IntroFade.Alpha = 255;
    g_IntroBars.BarY[0] = 0;
    g_IntroBars.BarY[1] = 410;
    g_IntroBars.SourceRect = {0, 0, 1, 1};
    g_IntroBars.Sprite = CreatePictureSprite(device);
    g_IntroBars.Texture = LoadPicture(device, PICTURE_BLACKBASE, 1, 1);
    g_IntroBanner.Init(&g_RenderContext);
    g_IntroBand.Init(&g_RenderContext);
}

int UpdateMissionIntro() {
    switch (g_IntroPhase) {
    case PHASE_START:
        g_IntroPhase = PHASE_RUN;
        return g_IntroPhase;
    case PHASE_END:
        return g_IntroPhase;
    case PHASE_IDLE:
        ReleaseMissionIntro();
        return PHASE_IDLE;
    default:
        RunIntro();
        return g_IntroPhase;
    }
}

void DrawMissionIntro() {
    if (g_IntroPhase != PHASE_RUN && g_IntroPhase != PHASE_END) return;
    // The order is back to front: the fade comes last so that it darkens the bars, band and banner
    // too.
    DrawBars();
    g_IntroBand.Draw(&g_RenderContext);
    g_IntroBanner.Draw(&g_RenderContext, BANNER_START);
    g_IntroFade.Draw();
}

void ReleaseMissionIntro() {
    g_IntroFade.Release();
    g_IntroBand.Release();
    g_IntroBanner.Release();
    ReleasePicture(g_IntroBars.Texture);
    ReleasePicture(g_IntroBars.Sprite);
}

void WriteIntroTrace(CJsonLine& json) {
    json.Open("introScreen");
    json.Int("timer", g_IntroTimer);
    json.Int("fade", g_IntroFade.Alpha);
    json.Float("bannerY", g_IntroBanner.Y);
    json.Int("bannerAlpha", g_IntroBanner.Alpha);
    json.Float("bandX", g_IntroBand.X);
    json.Float("barTop", g_IntroBars.BarY[0]);
    json.Close();
}
