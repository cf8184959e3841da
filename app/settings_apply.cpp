// Handing the settings to the platform (settings_apply.h).
#include "app/settings_apply.h"

#include "engine/settings.h"
#include "platform/files/user_folder.h"
#include "platform/graphics/display_choice.h"
#include "platform/harness/harness.h"
#include "platform/sound/direct_sound.h"
#include "platform/window/game_pad.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

#include <cstdio>
#include <vector>

namespace {

// The battle's actions and the virtual keys the game polls for them.
struct ActionKey {
    const char* setting;
    int vk;
};

constexpr ActionKey ACTION_KEYS[] = {
    {"keys.forward", 'W'},    {"keys.reverse", 'S'},      {"keys.turn_left", 'A'},
    {"keys.turn_right", 'D'}, {"keys.fire", VK_LBUTTON},  {"keys.zoom", VK_RBUTTON},
    {"keys.view", 'H'},       {"keys.order_follow", '1'}, {"keys.order_hold", '2'},
    {"keys.order_roam", '3'}, {"keys.order_escort", '4'},
};

void ApplyKeys() {
    for (const ActionKey& action : ACTION_KEYS) {
        std::vector<int> codes;
        for (const std::string& name : SettingKeys(action.setting))
            codes.push_back(InputCodeFromName(name.c_str()));
        InputBindKey(action.vk, codes.data(), static_cast<int>(codes.size()));
    }
}

void ApplyVolumes() {
    SoundSetGroupVolume(SOUND_GROUP_MUSIC, static_cast<float>(SettingInt("audio.music_volume")) / 100.0f);
    SoundSetGroupVolume(SOUND_GROUP_EFFECTS, static_cast<float>(SettingInt("audio.effects_volume")) / 100.0f);
}

void ApplyMouse() {
    InputSetMouseShaping(SettingNumber("mouse.sensitivity"), SettingBool("mouse.invert_y"));
}

void ApplyController() {
    PadSetDeadZone(SettingNumber("controller.deadzone"));
    PadSetRumble(SettingBool("controller.rumble"));
}

// The command line's --windowed or --fullscreen, and a headless run's no, answer before the setting does.
void ApplyFullScreenAnswer() {
    const HarnessOptions& options = HarnessOptionsInUse();
    if (options.answer != 0 || options.headless) return;
    const std::string& answer = SettingText("display.fullscreen");
    WindowAnswerQuestionsWith(answer == "yes" ? IDYES : answer == "no" ? IDNO : 0);
}

// The file's display choice, with the command line's over it. Sample counts between the ones a device
// takes round down to one it does (3 is 2), so every value the setting's range allows means something.
void ApplyDisplay() {
    DisplayChoice chosen;
    const std::string& scale = SettingText("display.render_scale");
    if (scale != "auto") ParseRenderScale(scale, &chosen);
    const std::int64_t samples = SettingInt("display.antialias");
    if (samples >= 0) chosen.antialias = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    const std::int64_t anisotropy = SettingInt("display.anisotropy");
    if (anisotropy >= 1) chosen.anisotropy = static_cast<int>(anisotropy);
    Direct3DUseDisplay(DisplayChoiceOver(chosen, HarnessOptionsInUse().display));
}

void ApplyAll() {
    ApplyFullScreenAnswer();
    ApplyVolumes();
    ApplyMouse();
    ApplyController();
    ApplyKeys();
    ApplyDisplay();
}

// A replay plays the controller from its record's lines, so it shapes them as the recorded game did; the
// changes the recorded game made on the settings screen hold in the replay only, never in the file of
// the player watching it.
void TakeRecordedSettings() {
    const RecordStart* replay = HarnessReplayStart();
    if (!replay) return;
    SettingsKeepFileUnwritten();
    for (const auto& [name, value] : replay->settings) {
        std::string error;
        if (!SettingsOverride(name + "=" + value, &error))
            std::fprintf(stderr, "velkaro: the record's setting is left out: %s\n", error.c_str());
    }
}

// Every value is cheap to hand down again, so any change hands down all of them.
void SettingChanged(const char*) {
    ApplyAll();
}

} // namespace

std::string ConfigFilePath(const char* name) {
    std::string base = UserBaseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base + "velkaro/" + name;
}

std::string SettingsFilePath() {
    return ConfigFilePath("settings.toml");
}

bool StartSettings() {
    SettingsLoad(SettingsFilePath());
    for (const std::string& assignment : HarnessOptionsInUse().settings) {
        std::string error;
        if (!SettingsOverride(assignment, &error)) {
            std::fprintf(stderr, "velkaro: %s\n", error.c_str());
            return false;
        }
    }
    TakeRecordedSettings();
    ApplyAll();
    SettingsSetObserver(SettingChanged);
    return true;
}
