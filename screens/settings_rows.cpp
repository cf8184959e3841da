// The settings screen's pages and values (settings_rows.h).
#include "screens/settings_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/game_texts.h"

namespace {

using Kind = SettingsRowKind;
using Look = SettingsLook;

// A row whose value is a list of key names. Its step and ladder keep their defaults, because
// SteppedSettingValue hands a KEYS value back unchanged; the settings screen replaces the keys by
// waiting for a press.
SettingsRow Key(const char* setting, const char* label) {
    return {Kind::KEY, setting, label, Look::KEYS};
}

// Its setting is null, so the row's kind has to be tested before Declared or a lookup of the value
// in force is reached.
const SettingsRow DEFAULTS_ROW = {Kind::DEFAULTS, nullptr, "settings.defaults"};

// Dereferences the lookup unchecked, so row.setting must name a declared setting; a misspelt name
// in the table of pages compiles all the same.
const SettingDeclaration& Declared(const SettingsRow& row) {
    return *FindSettingDeclaration(row.setting);
}

// The next value of the ladder beyond `at` in the direction, or `at` at its end.
double NextOnLadder(const std::vector<double>& ladder, double at, int direction) {
    if (direction > 0) {
        // The ladder must ascend, so that the first rung above `at` is also the nearest. On {-1,
        // 0, 2, 4, 8} a 3 goes up to 4 and, by the reverse walk below, down to 2.
        for (double rung : ladder)
            if (rung > at) return rung;
    } else {
        for (auto rung = ladder.rbegin(); rung != ladder.rend(); ++rung)
            if (*rung < at) return *rung;
    }
    return at;
}

// A step of the row's size on its grid: 0.37 steps by 0.1 to 0.4 or 0.3, not to 0.47.
double NextOnGrid(double at, double step, int direction) {
    const double grid = std::round(at / step);
    const double onGrid = grid * step;
    // The tolerance treats a value a rounding error away from a grid line as being on it. 0.3 /
    // 0.1 gives 2.9999999999999996 in doubles; an exact comparison would send a step up through
    // ceil to 3 × 0.1, and the value would seem not to move.
    if (std::abs(onGrid - at) > step * 1e-6)
        return direction > 0 ? std::ceil(at / step) * step : std::floor(at / step) * step;
    return onGrid + direction * step;
}

std::string Times(double n) {
    char text[32];
    std::snprintf(text, sizeof text, "%g×", n);
    return text;
}

std::string ScaleShown(const std::string& scale) {
    if (scale == "auto" || scale == "authentic" || scale == "native")
        return GameText("settings.value." + scale);
    // Only the first character is read, so every choice besides the three words must be a single
    // digit: "2" reads "2× 1280×960".
    const int n = scale[0] - '0';
    char text[48];
    std::snprintf(text, sizeof text, "%d× %d×%d", n, 640 * n, 480 * n);
    return text;
}

// Ten cells, one lit per 10, and the figure.
std::string VolumeShown(std::int64_t volume) {
    std::string bar;
    // Adding 5 before the whole division rounds to the nearest ten, halves upwards: 64 lights six
    // cells, 65 seven, and 95 already all ten. The figure beside the bar tells such neighbours
    // apart.
    for (int cell = 0; cell < 10; ++cell) bar += cell < (volume + 5) / 10 ? "■" : "□";
    return bar + "  " + std::to_string(volume);
}

std::string KeysShown(const std::vector<std::string>& keys) {
    std::string shown;
    for (const std::string& key : keys) shown += (shown.empty() ? "" : " / ") + key;
    return shown;
}

} // namespace

const std::vector<SettingsPage>& SettingsPages() {
    // Built once and kept for the whole run. The settings screen holds pointers to these rows and
    // tells a row from the others by its address, so the table must not be copied or rebuilt per
    // call. The screen also has one tab position per page, three in all, in this order.
    static const std::vector<SettingsPage> pages = {
        {"settings.page.display",
         {
             {Kind::VALUE, "display.fullscreen", "settings.row.fullscreen"},
             {Kind::VALUE, "display.render_scale", "settings.row.render_scale", Look::SCALE},
             {Kind::VALUE, "display.antialias", "settings.row.antialias", Look::SAMPLES, 1, {-1, 0, 2, 4, 8}},
             {Kind::VALUE,
              "display.anisotropy",
              "settings.row.anisotropy",
              Look::ANISOTROPY,
              1,
              {0, 1, 2, 4, 8, 16}},
             {Kind::VALUE, "audio.music_volume", "settings.row.music_volume", Look::VOLUME, 5},
             {Kind::VALUE, "audio.effects_volume", "settings.row.effects_volume", Look::VOLUME, 5},
             {Kind::VALUE, "language", "settings.row.language", Look::LANGUAGE},
             DEFAULTS_ROW,
         }},
        {"settings.page.controls",
         {
             {Kind::VALUE, "mouse.sensitivity", "settings.row.sensitivity", Look::TENTHS, 0.1},
             {Kind::VALUE, "mouse.invert_y", "settings.row.invert_y", Look::ON_OFF},
             {Kind::VALUE, "controller.deadzone", "settings.row.deadzone", Look::PERCENT, 0.05},
             {Kind::VALUE, "controller.rumble", "settings.row.rumble", Look::ON_OFF},
             DEFAULTS_ROW,
         }},
        {"settings.page.keys",
         {
             Key("keys.forward", "settings.key.forward"),
             Key("keys.reverse", "settings.key.reverse"),
             Key("keys.turn_left", "settings.key.turn_left"),
             Key("keys.turn_right", "settings.key.turn_right"),
             Key("keys.fire", "settings.key.fire"),
             Key("keys.zoom", "settings.key.zoom"),
             Key("keys.view", "settings.key.view"),
             Key("keys.order_follow", "settings.key.order_follow"),
             Key("keys.order_hold", "settings.key.order_hold"),
             Key("keys.order_roam", "settings.key.order_roam"),
             Key("keys.order_escort", "settings.key.order_escort"),
             DEFAULTS_ROW,
         }},
    };
    return pages;
}

// The declaration's kind, not the row's look, picks the rule, and `value` must hold the type of
// that kind or std::get throws. `wrap` matters to choices alone.
SettingValue SteppedSettingValue(const SettingsRow& row, const SettingValue& value, int direction,
                                 bool wrap) {
    const SettingDeclaration& declared = Declared(row);
    switch (declared.kind) {
    case SettingKind::BOOL:
        // Two values have no ends, so either direction flips the switch.
        return !std::get<bool>(value);
    case SettingKind::CHOICE: {
        const std::vector<std::string>& choices = declared.choices;
        const int count = static_cast<int>(choices.size());
        int at = static_cast<int>(std::find(choices.begin(), choices.end(), std::get<std::string>(value)) -
                                  choices.begin()) +
                 direction;
        // The added count keeps a step left from the first choice out of the negatives, since %
        // keeps the sign: with three choices (-1 + 3) % 3 is 2, the last. Without wrap the index
        // stops at either end.
        at = wrap ? (at + count) % count : std::clamp(at, 0, count - 1);
        return choices[at];
    }
    case SettingKind::INT: {
        const double at = static_cast<double>(std::get<std::int64_t>(value));
        // A ladder takes precedence over the step, which is then ignored.
        double next = row.ladder.empty() ? NextOnGrid(at, row.step, direction)
                                         : NextOnLadder(row.ladder, at, direction);
        // Clamping comes after the step, so at a bound the same value comes back and the settings
        // screen sees nothing to change. The cast drops no fraction as long as the step and the
        // rungs are whole numbers.
        return static_cast<std::int64_t>(std::clamp(next, declared.min, declared.max));
    }
    case SettingKind::NUMBER: {
        double next = NextOnGrid(std::get<double>(value), row.step, direction);
        // Held to the grid's own decimals, so that ten steps of 0.1 read 1, not 0.9999999.
        next = std::round(next / row.step) * row.step;
        // Multiplying by the step brings back binary noise: 3 × 0.1 is 0.30000000000000004.
        // Rounding to millionths turns it into plain 0.3, which suits steps of up to six decimals.
        next = std::round(next * 1e6) / 1e6;
        // Last, so that a bound lying off the grid is still returned exactly.
        return std::clamp(next, declared.min, declared.max);
    }
    case SettingKind::KEYS:
        break;
    }
    return value;
}

// Here the row's look picks the case, so each row in the table must pair its look with the type
// its setting holds: VOLUME needs an integer, TENTHS and PERCENT a double, WORDS and SCALE a
// string.
std::string ShownSettingValue(const SettingsRow& row, const SettingValue& value) {
    switch (row.look) {
    case Look::ON_OFF:
        return GameText(std::get<bool>(value) ? "settings.value.on" : "settings.value.off");
    case Look::WORDS:
        return GameText("settings.value." + std::get<std::string>(value));
    case Look::SCALE:
        return ScaleShown(std::get<std::string>(value));
    case Look::SAMPLES: {
        const std::int64_t samples = std::get<std::int64_t>(value);
        // Negative and zero differ here: -1 leaves the sample count to the game, 0 turns the
        // smoothing off, and 4 reads "4×".
        if (samples < 0) return GameText("settings.value.auto");
        return samples == 0 ? GameText("settings.value.none") : Times(static_cast<double>(samples));
    }
    case Look::ANISOTROPY: {
        const std::int64_t anisotropy = std::get<std::int64_t>(value);
        // Unlike the sample counts, 0 means automatic here, and 1 is a figure of its own, "1×".
        return anisotropy < 1 ? GameText("settings.value.auto") : Times(static_cast<double>(anisotropy));
    }
    case Look::LANGUAGE: {
        const std::string& language = std::get<std::string>(value);
        // Each language by its own name, as every game lists them.
        if (language == "ja") return "日本語";
        if (language == "en") return "English";
        return GameText("settings.value.auto");
    }
    case Look::VOLUME:
        return VolumeShown(std::get<std::int64_t>(value));
    case Look::TENTHS: {
        char text[32];
        // Rounded for display only: a 0.37 reads 0.4 while the setting stays 0.37, so a step right
        // then gives 0.4 and the text does not change.
        std::snprintf(text, sizeof text, "%.1f", std::get<double>(value));
        return text;
    }
    case Look::PERCENT:
        // Rounded, not truncated: 0.29 * 100 is 28.999999999999996 and would otherwise read 28%.
        return std::to_string(static_cast<int>(std::lround(std::get<double>(value) * 100))) + "%";
    case Look::KEYS:
        return KeysShown(std::get<std::vector<std::string>>(value));
    }
    return {};
}
