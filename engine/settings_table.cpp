// Every setting of the game, declared once, here.
//
// To add a setting: one line in the list below, with its name ("section.key", or a bare "key" for the top
// of the file), its kind, its range or choices and its default, which must be today's game. Then read it
// where it is needed (SettingInt("section.key") and friends, settings.h) and, when the platform needs it,
// hand it down in app/settings_apply.cpp. The file, --set, the error messages, the trace's first line and
// the value checks of the settings screen all follow from this list.
#include "engine/setting_declaration.h"

const std::vector<SettingDeclaration>& SettingDeclarations() {
    static const std::vector<SettingDeclaration> declarations = {
        ChoiceSetting("display.fullscreen", {"ask", "yes", "no"}, "ask"),
        IntSetting("audio.music_volume", 0, 100, 100),
        IntSetting("audio.effects_volume", 0, 100, 100),
        NumberSetting("mouse.sensitivity", 0.1, 10, 1),
        BoolSetting("mouse.invert_y", false),
        KeysSetting("keys.forward", {"W"}),
        KeysSetting("keys.reverse", {"S"}),
        KeysSetting("keys.turn_left", {"A"}),
        KeysSetting("keys.turn_right", {"D"}),
        KeysSetting("keys.fire", {"Mouse Left"}),
        KeysSetting("keys.zoom", {"Mouse Right"}),
        KeysSetting("keys.view", {"H"}),
        KeysSetting("keys.order_follow", {"1"}),
        KeysSetting("keys.order_hold", {"2"}),
        KeysSetting("keys.order_roam", {"3"}),
        KeysSetting("keys.order_escort", {"4"}),
        NumberSetting("controller.deadzone", 0.05, 0.95, 0.25),
        BoolSetting("controller.rumble", true),
        ChoiceSetting("language", {"auto", "ja", "en"}, "auto"),
        // "auto", -1 and 0 leave the choice to the renderer (display_choice.h), which is today's picture
        // on a software renderer.
        ChoiceSetting("display.render_scale", {"auto", "authentic", "native", "1", "2", "3", "4"}, "auto"),
        IntSetting("display.antialias", -1, 8, -1),
        IntSetting("display.anisotropy", 0, 16, 0),
    };
    return declarations;
}
