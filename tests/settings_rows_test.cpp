// The settings screen's steps through a row's values: ladders, grids, ends and choices turned round.
#include <gtest/gtest.h>

#include <string>

#include "screens/settings_rows.h"

namespace {

// The pointer is tested before the comparison because a row may carry no setting, and comparing a
// std::string with null is undefined.
const SettingsRow& RowOf(const std::string& setting) {
    for (const SettingsPage& page : SettingsPages())
        for (const SettingsRow& row : page.rows)
            if (row.setting && setting == row.setting) return row;
    // ADD_FAILURE marks the test failed but doesn't leave the function, so some row must still be
    // returned; the first one stands in and the caller runs on.
    ADD_FAILURE() << setting << " has no row";
    return SettingsPages().front().rows.front();
}

TEST(SettingsRows, EverySettingHasItsRowAndEveryRowItsSetting) {
    // One side is made a std::string so that the texts are compared, not the two pointers.
    for (const SettingDeclaration& declared : SettingDeclarations())
        EXPECT_EQ(RowOf(declared.name).setting, std::string(declared.name));
    for (const SettingsPage& page : SettingsPages()) {
        ASSERT_FALSE(page.rows.empty());
        // The defaults row must stay last: the settings screen's test reaches it with a single Up
        // from the tabs.
        EXPECT_EQ(page.rows.back().kind, SettingsRowKind::DEFAULTS) << page.tab;
        for (const SettingsRow& row : page.rows) {
            if (row.setting) {
                EXPECT_NE(FindSettingDeclaration(row.setting), nullptr) << row.setting;
            }
        }
    }
}

TEST(SettingsRows, StepsKeepToTheRowsValuesAndStopAtTheEnds) {
    // `from` and `to` must hold the type the setting uses, since variants holding different
    // alternatives never compare equal.
    struct Case {
        const char* setting;
        SettingValue from;
        int direction;
        bool wrap;
        SettingValue to;
    };
    // A value off the grid goes to the next grid point in the step's direction, not a whole step
    // away: volume 37 gives 35 or 40, not 32 or 42. Antialias climbs uneven rungs, -1, 0, 2, so 3
    // goes up to 4. At the last choice, "no" stays put unless wrap is set, which brings it round
    // to "ask".
    const Case cases[] = {
        {"audio.music_volume", std::int64_t{100}, +1, false, std::int64_t{100}},
        {"audio.music_volume", std::int64_t{100}, -1, false, std::int64_t{95}},
        {"audio.music_volume", std::int64_t{37}, -1, false, std::int64_t{35}}, // off the grid: onto it
        {"audio.music_volume", std::int64_t{37}, +1, false, std::int64_t{40}},
        {"audio.effects_volume", std::int64_t{0}, -1, false, std::int64_t{0}},
        {"display.antialias", std::int64_t{-1}, +1, false, std::int64_t{0}},
        {"display.antialias", std::int64_t{0}, +1, false, std::int64_t{2}},
        {"display.antialias", std::int64_t{3}, +1, false, std::int64_t{4}}, // between two rungs
        {"display.antialias", std::int64_t{8}, +1, false, std::int64_t{8}},
        {"display.anisotropy", std::int64_t{16}, -1, false, std::int64_t{8}},
        {"mouse.sensitivity", 0.9, +1, false, 1.0},
        {"mouse.sensitivity", 0.37, +1, false, 0.4},
        {"mouse.sensitivity", 0.1, -1, false, 0.1},
        {"mouse.sensitivity", 10.0, +1, false, 10.0},
        {"controller.deadzone", 0.25, +1, false, 0.3},
        {"mouse.invert_y", false, -1, false, true},
        {"display.fullscreen", std::string("ask"), -1, false, std::string("ask")},
        {"display.fullscreen", std::string("no"), +1, false, std::string("no")},
        {"display.fullscreen", std::string("no"), +1, true, std::string("ask")},
        {"display.render_scale", std::string("native"), +1, false, std::string("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " from " + SettingValueText(c.from));
        SettingValue to = SteppedSettingValue(RowOf(c.setting), c.from, c.direction, c.wrap);
        // Doubles are compared within a few units in the last place, as stepping by tenths can
        // round; std::get throws, failing the test, if the result isn't a double.
        if (std::holds_alternative<double>(c.to))
            EXPECT_DOUBLE_EQ(std::get<double>(to), std::get<double>(c.to));
        else
            EXPECT_EQ(to, c.to) << SettingValueText(to);
    }
}

} // namespace
