// What a setting is: its name, the kind of value it takes, its range or choices and its default, and
// the check that turns a value read from the settings file or the command line into one the game can
// use (or says why it cannot).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class SettingKind { BOOL, INT, NUMBER, CHOICE, KEYS };

// A value as the game holds it: BOOL bool, INT int64, NUMBER double, CHOICE string, KEYS the key names
// (SDL's, as InputCodeName spells them).
using SettingValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>>;

struct SettingDeclaration {
    const char* name; // "section.key", or "key" at the top of the file
    SettingKind kind;
    double min = 0; // INT, NUMBER
    double max = 0;
    std::vector<std::string> choices; // CHOICE
    SettingValue fallback;            // the default: today's game
};

SettingDeclaration BoolSetting(const char* name, bool fallback);
SettingDeclaration IntSetting(const char* name, std::int64_t min, std::int64_t max, std::int64_t fallback);
SettingDeclaration NumberSetting(const char* name, double min, double max, double fallback);
SettingDeclaration ChoiceSetting(const char* name, std::vector<std::string> choices, const char* fallback);
SettingDeclaration KeysSetting(const char* name, std::vector<std::string> fallback);

// Every setting, in the order the file, the trace and the settings screen list them (settings_table.cpp).
const std::vector<SettingDeclaration>& SettingDeclarations();
// The setting of that name, or null.
const SettingDeclaration* FindSettingDeclaration(const std::string& name);

// The value as the setting holds it, from one read as it came (an integer where a number is wanted is
// that number; one key name where keys are wanted is a list of one; key names are spelt as SDL spells
// them). False, with why in *problem ("20 is out of range 0.1 to 10"), when it does not fit.
bool CheckSettingValue(const SettingDeclaration& declared, const SettingValue& raw, SettingValue* value,
                       std::string* problem);

// What a setting of the kind takes, for messages: "a whole number", "true or false".
const char* SettingKindWanted(SettingKind kind);

// The value as text for messages and the screen: true, 25, 0.5, "ask", ["W", "Up"].
std::string SettingValueText(const SettingValue& value);
