// The settings screen's pages and their rows: the setting each row shows, the words naming it, the
// values Left and Right step through and how a value reads on the screen.
//
// Every row of a page is one setting, one key binding or the last row, which restores every default;
// above them all is the row of the pages' tabs. The steps keep to values a player tells apart (volumes
// by 5, the sample counts a device takes); a value read from the file between two steps goes on to the
// next step in the direction asked.
#pragma once

#include "engine/setting_declaration.h"

#include <string>
#include <vector>

enum class SettingsRowKind { VALUE, KEY, DEFAULTS };

// How a row's value reads: each look is its own words or figures.
enum class SettingsLook {
    ON_OFF,
    WORDS,
    SCALE,
    SAMPLES,
    ANISOTROPY,
    LANGUAGE,
    VOLUME,
    TENTHS,
    PERCENT,
    KEYS
};

struct SettingsRow {
    SettingsRowKind kind;
    const char* setting; // null for the defaults row
    const char* label;   // the context of its words in the table of texts
    SettingsLook look = SettingsLook::WORDS;
    double step = 1;                 // INT and NUMBER settings without a ladder
    std::vector<double> ladder = {}; // the values an INT setting steps through, when not every one
};

struct SettingsPage {
    const char* tab; // the context of its tab's words
    std::vector<SettingsRow> rows;
};

const std::vector<SettingsPage>& SettingsPages();

// The value a step Left (−1) or Right (+1) from `value` gives on the row, `value` itself at an end.
// `wrap`: from the last choice to the first (Enter on a choice), never for figures.
SettingValue SteppedSettingValue(const SettingsRow& row, const SettingValue& value, int direction, bool wrap);

// The value as the row shows it, in UTF-8.
std::string ShownSettingValue(const SettingsRow& row, const SettingValue& value);
