// The settings screen's keys, changes, draw and trace (settings_screen.h).
#include "screens/settings_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_texts.h"
#include "engine/menu_sound.h"
#include "engine/picture.h"
#include "engine/render_context.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "engine/trace_json.h"
#include "platform/graphics/font.h"
#include "platform/window/input.h"
#include "screens/settings_rows.h"

namespace {

// Where the panel and its parts lie on the game's 640×480 screen (the picture's own layout, made by the
// data generator, has the same figures less the panel's corner).
constexpr float PANEL_X = 40;
constexpr float PANEL_Y = 20;
constexpr float TAB_X[3] = {64, 240, 416};
constexpr float TAB_Y = 72;
constexpr LONG ROWS_TOP = 116;
constexpr LONG ROW_HEIGHT = 24;
constexpr LONG ROW_LEFT = 64;
constexpr LONG ROW_RIGHT = 576;
constexpr LONG VALUE_LEFT = 330;
constexpr LONG MESSAGE_TOP = 419;
constexpr int SMALL_FONT_HEIGHT = 14;

constexpr D3DCOLOR LABEL_COLOR = 0xFF7CFFA0;
constexpr D3DCOLOR CHOSEN_COLOR = 0xFFFFB347;
constexpr D3DCOLOR VALUE_COLOR = 0xFFE8EBDC;
constexpr D3DCOLOR NOTE_COLOR = 0xFF5FB87C;

constexpr const char* SOUND_MOVE = "./data/sound/SE/MenuMove.wav";
constexpr const char* SOUND_DECIDE = "./data/sound/SE/Decide.wav";
// What the effects volume is heard on: a shot, the loudest thing the battle plays.
constexpr const char* SOUND_SAMPLE = "./data/sound/SE/cannon1.wav";

// A menu key read once per press, and again and again while Left, Right, Up or Down stay held, as a
// volume is swept.
struct PressedKey {
    int vk;
    bool repeats;
    int heldFrames = 0;

    constexpr PressedKey(int key, bool repeat) : vk(key), repeats(repeat) {}
    // Polled every frame the screen is open, whatever it does with the answer.
    bool Poll() {
        constexpr int REPEAT_AFTER = 24;
        constexpr int REPEAT_EVERY = 4;
        if (GetAsyncKeyState(vk) == 0) {
            heldFrames = 0;
            return false;
        }
        ++heldFrames;
        if (heldFrames == 1) return true;
        return repeats && heldFrames > REPEAT_AFTER && (heldFrames - REPEAT_AFTER) % REPEAT_EVERY == 0;
    }
};

struct PressedKeys {
    bool up, down, left, right, enter, back, escape, f1;
};

struct CSettingsScreen {
    bool open = false;
    bool everOpened = false;
    int page = 0;
    int row = 0; // 0 the tabs, then the page's rows from 1
    bool capturing = false;
    std::string message;        // UTF-8, shown under the rows until the next change
    std::string messageContext; // its words, for the trace
    PressedKey keys[8] = {{VK_UP, true},      {VK_DOWN, true},  {VK_LEFT, true},    {VK_RIGHT, true},
                          {VK_RETURN, false}, {VK_BACK, false}, {VK_ESCAPE, false}, {VK_F1, false}};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* PanelTexture = nullptr;
    IDirect3DTexture9* RowFrameTexture = nullptr;
    IDirect3DTexture9* TabFrameTexture = nullptr;
    // The game's face a size smaller, for the lines that run the width of the panel.
    ID3DXFont* SmallFont = nullptr;
    CSound MoveSound;
    CSound DecideSound;
    CSound SampleSound;
};

CSettingsScreen g_Screen;

const SettingsPage& Page() {
    return SettingsPages()[static_cast<size_t>(g_Screen.page)];
}

const SettingsRow* ChosenRow() {
    return g_Screen.row == 0 ? nullptr : &Page().rows[static_cast<size_t>(g_Screen.row - 1)];
}

void Say(const char* context, const std::string& text) {
    g_Screen.messageContext = context;
    g_Screen.message = text;
}

void SayNothing() {
    Say("", "");
}

std::string Replaced(std::string text, const std::string& field, const std::string& by) {
    const size_t at = text.find(field);
    return at == std::string::npos ? text : text.replace(at, field.size(), by);
}

PressedKeys PollKeys() {
    PressedKeys pressed{};
    bool* into[8] = {&pressed.up,    &pressed.down, &pressed.left,   &pressed.right,
                     &pressed.enter, &pressed.back, &pressed.escape, &pressed.f1};
    for (int i = 0; i < 8; ++i) *into[i] = g_Screen.keys[i].Poll();
    return pressed;
}

void LoadResources() {
    IDirect3DDevice9* device = g_RenderContext.Device;
    g_Screen.Sprite = CreatePictureSprite(device);
    g_Screen.PanelTexture = LoadPicture(device, "./data/image/Common/Settings.png", 560, 440);
    g_Screen.RowFrameTexture =
        LoadPicture(device, "./data/image/Common/SettingsRowFrame.bmp", 520, 24, PICTURE_WHITE_KEY);
    g_Screen.TabFrameTexture =
        LoadPicture(device, "./data/image/Common/SettingsTabFrame.bmp", 160, 30, PICTURE_WHITE_KEY);
    D3DXCreateFontA(device, SMALL_FONT_HEIGHT, 0, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "ＭＳ Ｐゴシック", &g_Screen.SmallFont);
    g_Screen.MoveSound.Load(SOUND_MOVE);
    g_Screen.DecideSound.Load(SOUND_DECIDE);
    g_Screen.SampleSound.Load(SOUND_SAMPLE);
}

void Close() {
    ReleaseSettingsScreen();
    // The key that closed it, and any held with it, must not act on the game below as well.
    HoldDownKeysUntilReleased();
}

void Change(const SettingsRow& row, const SettingValue& value) {
    if (value == SettingInForce(row.setting)) return;
    SayNothing();
    const std::string refused = SettingChange(row.setting, value);
    if (!refused.empty()) return;
    // A volume is heard as it changes: the music plays on under the screen, the effects get a sample.
    PlayMenuSound(std::string(row.setting) == "audio.effects_volume" ? g_Screen.SampleSound
                                                                      : g_Screen.MoveSound);
}

// The action of a key row that already uses `key`, or null.
const SettingsRow* ActionUsing(const std::string& key, const SettingsRow& besides) {
    for (const SettingsPage& page : SettingsPages())
        for (const SettingsRow& row : page.rows) {
            if (row.kind != SettingsRowKind::KEY || &row == &besides) continue;
            const std::vector<std::string>& keys = SettingKeys(row.setting);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) return &row;
        }
    return nullptr;
}

void BindPressedKey(const SettingsRow& row, int code) {
    g_Screen.capturing = false;
    if (code == InputCodeFromName("Escape")) {
        SayNothing();
        return;
    }
    const std::string key = InputCodeName(code);
    if (SettingChange(row.setting, std::vector<std::string>{key}).empty()) {
        SayNothing();
        PlayMenuSound(g_Screen.DecideSound);
        return;
    }
    if (const SettingsRow* other = ActionUsing(key, row)) {
        std::string text = Replaced(GameText("settings.key_taken"), "{key}", key);
        text = Replaced(text, "{other}", GameText(other->label));
        Say("settings.key_taken", Replaced(text, "{action}", GameText(row.label)));
    } else {
        Say("settings.key_reserved", Replaced(GameText("settings.key_reserved"), "{key}", key));
    }
}

void Choose(const SettingsRow& row) {
    switch (row.kind) {
    case SettingsRowKind::VALUE: {
        // A choice turns round; a figure is Left's and Right's alone.
        const SettingKind kind = FindSettingDeclaration(row.setting)->kind;
        if (kind == SettingKind::BOOL || kind == SettingKind::CHOICE)
            Change(row, SteppedSettingValue(row, SettingInForce(row.setting), +1, true));
        break;
    }
    case SettingsRowKind::KEY:
        // What was pressed before the wait began is no answer to it.
        InputForgetPressedCode();
        g_Screen.capturing = true;
        Say("settings.press_key", GameText("settings.press_key"));
        PlayMenuSound(g_Screen.DecideSound);
        break;
    case SettingsRowKind::DEFAULTS:
        SettingsRestoreDefaults();
        Say("settings.defaults_done", GameText("settings.defaults_done"));
        PlayMenuSound(g_Screen.DecideSound);
        break;
    }
}

void MoveRow(int by) {
    const int count = static_cast<int>(Page().rows.size()) + 1;
    g_Screen.row = (g_Screen.row + by + count) % count;
    PlayMenuSound(g_Screen.MoveSound);
}

void TurnPage(int by) {
    const int count = static_cast<int>(SettingsPages().size());
    g_Screen.page = std::clamp(g_Screen.page + by, 0, count - 1);
    SayNothing();
    PlayMenuSound(g_Screen.MoveSound);
}

void Step(int direction) {
    if (const SettingsRow* row = ChosenRow()) {
        if (row->kind == SettingsRowKind::VALUE)
            Change(*row, SteppedSettingValue(*row, SettingInForce(row->setting), direction, false));
    } else {
        TurnPage(direction);
    }
}

// False when the keys close the screen.
bool Act(const PressedKeys& pressed) {
    if (pressed.back || pressed.escape || pressed.f1) return false;
    if (pressed.up) MoveRow(-1);
    if (pressed.down) MoveRow(+1);
    if (pressed.left) Step(-1);
    if (pressed.right) Step(+1);
    if (pressed.enter && ChosenRow()) Choose(*ChosenRow());
    return true;
}

void DrawPicture(IDirect3DTexture9* texture, RECT source, float x, float y, D3DCOLOR color = 0xFFFFFFFF) {
    D3DXMATRIX at = PlacedAt(x, y);
    D3DXVECTOR3 corner(0, 0, 0);
    g_Screen.Sprite->SetTransform(&at);
    g_Screen.Sprite->Draw(texture, &source, &corner, nullptr, color);
}

void DrawText(const std::string& utf8, RECT rect, DWORD format, D3DCOLOR color, ID3DXFont* font = nullptr) {
    if (font == nullptr) font = g_RenderContext.Font;
    if (font != nullptr) font->DrawTextA(nullptr, Utf8ToCp932(utf8).c_str(), -1, &rect, format, color);
}

std::string ValueShown(const SettingsRow& row, bool chosen) {
    if (row.kind == SettingsRowKind::DEFAULTS) return "";
    if (chosen && g_Screen.capturing) return GameText("settings.waiting");
    return ShownSettingValue(row, SettingInForce(row.setting));
}

void DrawRows() {
    const std::vector<SettingsRow>& rows = Page().rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool chosen = g_Screen.row == static_cast<int>(i) + 1;
        const LONG top = ROWS_TOP + static_cast<LONG>(i) * ROW_HEIGHT;
        DrawText(GameText(rows[i].label), {ROW_LEFT + 10, top + 3, VALUE_LEFT - 4, top + ROW_HEIGHT}, DT_LEFT,
                 chosen ? CHOSEN_COLOR : LABEL_COLOR);
        DrawText(ValueShown(rows[i], chosen), {VALUE_LEFT, top + 3, ROW_RIGHT - 10, top + ROW_HEIGHT},
                 DT_RIGHT, chosen && g_Screen.capturing ? CHOSEN_COLOR : VALUE_COLOR);
    }
    // The controller's layout beside its settings, a line in each row of the field below them.
    if (std::string(Page().tab) == "settings.page.controls") {
        LONG top = ROWS_TOP + static_cast<LONG>(rows.size() + 1) * ROW_HEIGHT;
        const std::string& layout = GameText("settings.controller");
        for (size_t from = 0; from <= layout.size(); top += ROW_HEIGHT) {
            size_t end = std::min(layout.find('\n', from), layout.size());
            DrawText(layout.substr(from, end - from),
                     {ROW_LEFT + 10, top + 5, ROW_RIGHT - 10, top + ROW_HEIGHT}, DT_LEFT, NOTE_COLOR,
                     g_Screen.SmallFont);
            from = end + 1;
        }
    }
}

} // namespace

void OpenSettingsScreen() {
    LoadResources();
    g_Screen.open = true;
    g_Screen.everOpened = true;
    g_Screen.capturing = false;
    SayNothing();
    // The F1 that opened it, and whatever the game below was held with, act here only once let go.
    HoldDownKeysUntilReleased();
    for (PressedKey& key : g_Screen.keys) key.heldFrames = 0;
}

bool SettingsScreenIsOpen() {
    return g_Screen.open;
}

bool UpdateSettingsScreen() {
    if (!g_Screen.open) return false;
    const PressedKeys pressed = PollKeys();
    if (g_Screen.capturing) {
        // Every key is an answer, Esc too (it cancels): it closes nothing.
        const int code = InputTakePressedCode();
        if (code >= 0) BindPressedKey(*ChosenRow(), code);
        return true;
    }
    if (!Act(pressed)) {
        Close();
        return false;
    }
    return true;
}

void DrawSettingsScreen() {
    if (!g_Screen.open || g_Screen.Sprite == nullptr) return;
    g_Screen.Sprite->Begin(0);
    DrawPicture(g_Screen.PanelTexture, {0, 0, 560, 440}, PANEL_X, PANEL_Y);
    // The page's tab keeps a dim frame while a row has the bright one.
    DrawPicture(g_Screen.TabFrameTexture, {0, 0, 160, 30}, TAB_X[g_Screen.page], TAB_Y,
                PictureColor(g_Screen.row == 0 ? 255 : 110));
    if (g_Screen.row != 0)
        DrawPicture(g_Screen.RowFrameTexture, {0, 0, 520, 24}, ROW_LEFT - 4,
                    static_cast<float>(ROWS_TOP + (g_Screen.row - 1) * ROW_HEIGHT));
    g_Screen.Sprite->End();
    if (g_RenderContext.Font == nullptr) return;
    DrawRows();
    DrawText(g_Screen.message, {ROW_LEFT, MESSAGE_TOP, ROW_RIGHT, MESSAGE_TOP + ROW_HEIGHT}, DT_LEFT,
             CHOSEN_COLOR, g_Screen.SmallFont);
}

void ReleaseSettingsScreen() {
    g_Screen.open = false;
    g_Screen.capturing = false;
    ReleasePicture(g_Screen.PanelTexture);
    ReleasePicture(g_Screen.RowFrameTexture);
    ReleasePicture(g_Screen.TabFrameTexture);
    ReleasePicture(g_Screen.Sprite);
    ReleasePicture(g_Screen.SmallFont);
    g_Screen.MoveSound.Release();
    g_Screen.DecideSound.Release();
    g_Screen.SampleSound.Release();
}

void WriteSettingsScreenTrace(CJsonLine& json) {
    if (!g_Screen.everOpened) return;
    json.Open("settingsScreen");
    json.Int("open", g_Screen.open);
    json.Int("page", g_Screen.page);
    json.Int("row", g_Screen.row);
    const SettingsRow* row = ChosenRow();
    json.Text("setting", row && row->setting ? row->setting : "");
    if (row && row->setting)
        WriteSettingValue(json, "value", SettingInForce(row->setting));
    else
        json.Text("value", "");
    json.Int("capturing", g_Screen.capturing);
    json.Text("message", g_Screen.messageContext);
    json.Close();
}
