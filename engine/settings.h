// The player's settings: what each setting of settings_table.cpp holds in this run, read from the
// settings file ($XDG_CONFIG_HOME/velkaro/settings.toml, ~/.config/velkaro/ without it) and the command
// line's --set, and changed by the settings screen.
//
// Reading never changes the file. A file that does not parse, and each value of the wrong kind, out of
// range or unknown, gives one line on stderr naming the file, the line and the setting; that value keeps
// its default and the others apply. Only a change (SettingChange) writes the file, atomically, editing
// just the value it changes, so the player's comments and other keys stay. --set values hold for the
// run only and are never written.
//
// Names are the settings' own ("mouse.sensitivity"); asking for one that is not declared, or as the
// wrong kind, is a fault in the game and stops it.
#pragma once

#include "engine/setting_declaration.h"

#include <string>

class CJsonLine;

bool SettingBool(const char* name);
std::int64_t SettingInt(const char* name);
double SettingNumber(const char* name);
const std::string& SettingText(const char* name);
const std::vector<std::string>& SettingKeys(const char* name);
const SettingValue& SettingInForce(const char* name);

// Reads the file at start (a missing file is every default, silently). The path is remembered for
// SettingChange.
void SettingsLoad(const std::string& path);
// One --set NAME=VALUE for this run. False with the reason in *error for an unknown name or a value
// that does not fit; the setting then keeps what it held.
bool SettingsOverride(const std::string& assignment, std::string* error);
// Every setting back to its default, the file's and the command line's values forgotten (tests).
void SettingsReset();

// The player changes a setting: checked, in force at once (observer called), and written to the file.
// Empty on success; otherwise why it was refused (a key already bound to another action names both),
// and nothing changes.
std::string SettingChange(const char* name, const SettingValue& value);
// Every setting the player has changed back to its default, and the file written so.
void SettingsRestoreDefaults();

// From now on a change is in force but never written: a replay plays the changes of the game it
// records, which are not the changes of the player watching it.
void SettingsKeepFileUnwritten();

// Called with the name of each setting whose value in force changes after start-up.
void SettingsSetObserver(void (*observer)(const char* name));

// Every setting in force, one "name":value pair each, for the trace.
void WriteSettingsTrace(CJsonLine& json);
// One "name":value pair, the value as JSON of its kind: true, 25, 0.5, "ask", ["W", "Up"].
void WriteSettingValue(CJsonLine& json, const char* name, const SettingValue& value);
