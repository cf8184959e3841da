// The settings file's text as TOML (toml++): what it says, and the same text with one setting changed.
// A change touches only that value's own characters where it can, so the player's comments, layout and
// keys this version does not know stay as they were; where it cannot, the whole file is written again
// from what it holds (every value kept, the comments lost), and where even that would not read again,
// from the settings it holds.
#pragma once

#include "engine/setting_declaration.h"

#include <optional>
#include <string>
#include <vector>

struct SettingsFileEntry {
    std::string name;                  // dotted: "mouse.sensitivity"
    std::optional<SettingValue> value; // none: a kind no setting takes (a table, a date, mixed lists)
    int line = 0;
};

struct SettingsFileRead {
    bool parsed = true;
    std::string error; // why it does not parse
    int errorLine = 0;
    std::vector<SettingsFileEntry> entries; // every value in the file, in the order of its lines
};

SettingsFileRead ReadSettingsText(const std::string& text);

// `text` (which must parse) with the setting `name` holding `value`; a setting missing from the text is
// added in its section.
std::string WithSetting(const std::string& text, const std::string& name, const SettingValue& value);

// A value written as TOML writes it (2, 0.5, true, "W", ["W", "Up"]); anything else is the text itself,
// so that --set keys.forward=Up needs no quotes.
SettingValue ParseSettingLiteral(const std::string& text);
