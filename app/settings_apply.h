// The player's settings at start-up and whenever they change: read from the settings file and the
// command line's --set (engine/settings.h), and handed to the platform as the plain values it works
// with: the full-screen answer, the two volume scales, the mouse shaping, the controller's dead zone and
// rumble, and the battle keys' map. A replay takes the settings its record keeps over both.
#pragma once

#include <string>

// A file of the user's config folder ($XDG_CONFIG_HOME/velkaro/NAME); empty when there is none.
std::string ConfigFilePath(const char* name);
// The settings file's place: settings.toml in the user's config folder; empty when there is none.
std::string SettingsFilePath();

// Reads the file and the --set values of the command line and applies them. False when a --set is
// unknown or does not fit (said on stderr): the run ends as a bad command line does.
bool StartSettings();
