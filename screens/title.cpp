// The title screen's load, update, draw and release (title.h). Every count is in title updates, one per
// frame; the title's records are plain globals whose pictures and music exist only while it runs.
#include "screens/title.h"

#include <cstdint>

#include "engine/game_math.h"
#include "engine/game_texts.h"
#include "engine/picture.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "engine/screen_fade.h"
#include "engine/shutter.h"
#include "engine/sound.h"
#include "engine/trace_json.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"
#include "screens/settings_screen.h"

// UpdateTitle turns START into RUN, and AdvanceClosing sets END once the closing has played out.
// While it is IDLE, each update releases the title's resources.
int g_TitlePhase = 0;

namespace {

// InitTitle resets only FrameCounter. MusicVolume restarts with the START phase, Closing is
// cleared when the closing ends, and the prompt's blink carries on from where the last title left
// it. MusicVolume is in DirectSound's hundredths of a decibel, 0 full and -10000 silent.
struct CTitleState {
    std::int32_t FrameCounter = 0;
    std::int32_t MusicVolume = 0;
    BYTE Closing = 0;
    std::int32_t PromptAlpha = 255;
    BYTE PromptBlink = 0;
};

CTitleState g_Title;
CScreenFade g_TitleFade;
CShutter g_TitleShutter;
CSound g_TitleMusic;
CSound g_TitleBlast;

// The full-screen title picture; its placement never changes.
struct CTitlePicture {
    float X = 0;
    float Y = 0;
    float ScaleX = 1;
    float ScaleY = 1;
    std::int32_t Alpha = 255;
    float Rotation = 0;
    RECT SourceRect = {0, 0, 640, 480};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

struct CTitlePrompt {
    RECT SourceRect = {176, 236, 628, 274};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

CTitlePicture g_TitleBase;
CTitlePrompt g_TitlePrompt;

constexpr float PROMPT_X = 230;
constexpr float PROMPT_Y = 330;
constexpr const char* VERSION_TEXT = "Ver1.0.0";
constexpr RECT VERSION_RECT = {5, 455, 640, 480};
constexpr RECT SETTINGS_HINT_RECT = {320, 455, 632, 480};
constexpr D3DCOLOR SETTINGS_HINT_COLOR = 0xFFE0D2B4;
// Compared with > before the counter goes up, so Enter first counts in the 102nd update after
// InitTitle. The opening fade is over by then: 255 in steps of 3 takes 85 updates.
constexpr std::int32_t ENTER_AFTER = 100;

// Reads the key's state rather than a fresh press, so an Enter held from earlier is taken as soon
// as the wait is over. The test of Closing keeps the blast from starting again on every update the
// key stays down.
void TakeEnter() {
    if (GetAsyncKeyState(VK_RETURN) != 0 && g_Title.FrameCounter > ENTER_AFTER && g_Title.Closing == 0) {
        g_TitleBlast.Play(0, 0);
        g_Title.Closing = 1;
    }
}

// Runs in strict sequence: the shutter halves meet after 40 updates (-320 to 0 by 8), the music
// then fades for 500 (0 to -10000 by 20), and the next update ends the phase. That makes 541
// updates, counting the one that took Enter.
void AdvanceClosing() {
    if (g_Title.Closing != 1) return;
    if (g_TitleShutter.HalfX[0] < 0) {
        g_TitleShutter.HalfX[0] += 8;
        g_TitleShutter.HalfX[1] -= 8;
    } else if (g_Title.MusicVolume > -10000) {
        g_Title.MusicVolume -= 20;
    } else {
        g_TitlePhase = PHASE_END;
        // InitTitle does not clear this flag; left at 1, the next title would begin closing at
        // once.
        g_Title.Closing = 0;
    }
}

// PromptBlink is 0 while the alpha falls and 1 while it rises. At 0 the first test flips it and
// the second already adds 3 in the same update; at 255 one update passes without a change. A cycle
// is thus 85 down, 85 up and 1 at rest, and since 255 divides by 3 the alpha stays within 0 to
// 255.
void BlinkPrompt() {
    if (g_Title.PromptAlpha > 0 && g_Title.PromptBlink == 0) {
        g_Title.PromptAlpha -= 3;
    } else {
        g_Title.PromptBlink = 1;
    }
    if (g_Title.PromptAlpha < 255 && g_Title.PromptBlink == 1) {
        g_Title.PromptAlpha += 3;
    } else {
        g_Title.PromptBlink = 0;
    }
}

void DrawBackground() {
    if (g_TitleBase.Sprite == nullptr) return;
    D3DXMATRIX scaling;
    D3DXMATRIX rotation;
    D3DXMATRIX translation;
    D3DXMatrixScaling(&scaling, g_TitleBase.ScaleX, g_TitleBase.ScaleY, 1);
    D3DXMatrixRotationZ(&rotation, g_TitleBase.Rotation * DEG_TO_RAD);
    D3DXMatrixTranslation(&translation, g_TitleBase.X, g_TitleBase.Y, 0);
    // D3DX multiplies row vectors, so the leftmost matrix acts first: scale, turn, then move. In
    // another order the position would be scaled or turned as well.
    D3DXMATRIX matrix = scaling * rotation * translation;
    D3DXVECTOR3 centre(0, 0, 0);
    g_TitleBase.Sprite->Begin(0);
    g_TitleBase.Sprite->SetTransform(&matrix);
    g_TitleBase.Sprite->Draw(g_TitleBase.Texture, &g_TitleBase.SourceRect, &centre, nullptr, 0xFFFFFFFF);
    g_TitleBase.Sprite->End();
}

void DrawPrompt() {
    if (g_TitlePrompt.Sprite == nullptr) return;
    D3DXMATRIX matrix = PlacedAt(PROMPT_X, PROMPT_Y);
    D3DXVECTOR3 centre(0, 0, 0);
    g_TitlePrompt.Sprite->Begin(0);
    g_TitlePrompt.Sprite->SetTransform(&matrix);
    g_TitlePrompt.Sprite->Draw(g_TitlePrompt.Texture, &g_TitlePrompt.SourceRect, &centre, nullptr,
                               PictureColor(g_Title.PromptAlpha));
    g_TitlePrompt.Sprite->End();
}

void DrawVersion() {
    if (g_RenderContext.Font == nullptr) return;
    // DrawTextA takes a pointer to a writable RECT, so the constant is copied first.
    RECT rect = VERSION_RECT;
    g_RenderContext.Font->DrawTextA(nullptr, VERSION_TEXT, -1, &rect, 0, 0xFF000000);
}

void DrawSettingsHint() {
    // Under the open screen the line would peek out below its panel.
    if (g_RenderContext.Font == nullptr || !TitleOffersSettings() || SettingsScreenIsOpen()) return;
    RECT rect = SETTINGS_HINT_RECT;
    g_RenderContext.Font->DrawTextA(nullptr, GameTextCp932("title.settings_hint").c_str(), -1, &rect,
                                    DT_RIGHT, SETTINGS_HINT_COLOR);
}

} // namespace

// Overwrites the picture pointers without releasing them, so ReleaseTitle must have run since the
// previous call. The device must already exist.
void InitTitle() {
    IDirect3DDevice9* device = g_RenderContext.Device;
    g_TitleBase.Sprite = CreatePictureSprite(device);
    g_TitleBase.Texture = LoadPicture(device, "./data/image/Title/titlebase.png", 640, 480);
    g_TitlePrompt.Sprite = CreatePictureSprite(device);
    g_TitlePrompt.Texture = LoadPicture(device, PICTURE_MISSION, 540, 405);
    g_TitleFade.Init(&g_RenderContext);
    g_TitleFade.Alpha = 255;
    g_TitleShutter.Init(&g_RenderContext);
    // The halves start just outside the 640-pixel screen, one on each side. They are set after
    // Init and move by equal amounts, ending at 0 and 320.
    g_TitleShutter.HalfX[0] = -320;
    g_TitleShutter.HalfX[1] = 640;
    g_TitleMusic.Load("./data/sound/BGM/Title.wav");
    // The blast outlives the title's release; drop the previous title's buffer before loading anew.
    g_TitleBlast.Release();
    g_TitleBlast.Load("./data/sound/SE/Tank_Blast.wav");
    g_Title.FrameCounter = 0;
}

int UpdateTitle() {
    if (g_TitlePhase == PHASE_IDLE) {
        ReleaseTitle();
        return PHASE_IDLE;
    }
    if (g_TitlePhase == PHASE_START) {
        g_TitlePhase = PHASE_RUN;
        // The previous title ended with its music faded to -10000.
        g_Title.MusicVolume = 0;
    }
    // Called on every update because it also carries the volume; a change made by AdvanceClosing
    // below is passed on one update later.
    g_TitleMusic.Play(DSBPLAY_LOOPING, g_Title.MusicVolume);
    TakeEnter();
    AdvanceClosing();
    if (g_TitleFade.Alpha > 0) g_TitleFade.Alpha -= 3;
    BlinkPrompt();
    g_Title.FrameCounter += 1;
    return g_TitlePhase;
}

void DrawTitle() {
    if (g_TitlePhase != PHASE_RUN && g_TitlePhase != PHASE_END) return;
    DrawBackground();
    DrawPrompt();
    DrawVersion();
    DrawSettingsHint();
    // The fade goes over the pictures and texts, and the shutter over the fade, so the closing
    // halves cover everything.
    g_TitleFade.Draw();
    g_TitleShutter.Draw(&g_RenderContext);
}

// Leaves g_TitleBlast alone, so the shot can ring on after the title has gone. Idle updates call
// this again and again, so it has to work on resources already released.
void ReleaseTitle() {
    ReleasePicture(g_TitleBase.Texture);
    ReleasePicture(g_TitleBase.Sprite);
    ReleasePicture(g_TitlePrompt.Texture);
    ReleasePicture(g_TitlePrompt.Sprite);
    g_TitleFade.Release();
    g_TitleShutter.Release();
    g_TitleMusic.Release();
}

// The same conditions under which TakeEnter accepts Enter, so the hint appears and goes together
// with that key; keep the two in step.
bool TitleOffersSettings() {
    return g_TitlePhase == PHASE_RUN && g_Title.FrameCounter > ENTER_AFTER && g_Title.Closing == 0;
}

void WriteTitleTrace(CJsonLine& json) {
    json.Open("titleScreen");
    json.Int("counter", g_Title.FrameCounter);
    json.Int("volume", g_Title.MusicVolume);
    json.Int("closing", g_Title.Closing);
    json.Int("fade", g_TitleFade.Alpha);
    // The left half is enough: the right one is always 320 minus it.
    json.Float("shutter", g_TitleShutter.HalfX[0]);
    json.Int("prompt", g_Title.PromptAlpha);
    json.Close();
}
