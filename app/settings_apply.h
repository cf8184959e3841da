// The player's settings at start-up and whenever they change: read from the settings file and the
// command line's --set (engine/settings.h), and handed to the platform as the plain values it works
// with: the full-screen answer, the two volume scales, the mouse shaping and the battle keys' map.
#pragma once

#include <string>

// The settings file's place: settings.toml in the user's config folder; empty when there is none.
std::string SettingsFilePath();

// Reads the file and the --set values of the command line and applies them. False when a --set is
// unknown or does not fit (said on stderr): the run ends as a bad command line does.
bool StartSettings();
