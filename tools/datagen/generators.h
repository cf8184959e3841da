// The generator's parts: each makes one group of the data files into the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data_out.h"

namespace datagen {

void MakeCommonImages(DataOut& out);   // blackbase, shutter, quit dialog's frame
void MakeBattleUiImages(DataOut& out); // radar, sweep, damage marker
void MakeSightSheet(DataOut& out);     // site.png: reticle, symbols, compass tape
void MakeEffectImages(DataOut& out);   // particle pictures
void MakeMenuImages(DataOut& out);     // garage top menu's side rails
void MakeBriefingImages(DataOut& out); // briefing map's markers
void MakeUpgradeImages(DataOut& out);  // the level mark
void MakeSettingsImages(DataOut& out); // the settings screen's row and tab frames

void MakeTankModels(DataOut& out); // player and support tank parts, shell, wreck hull
void MakeEnemyModels(DataOut& out);
void MakeTerrainModels(DataOut& out); // desert map and dusk sky
void MakeGarageModel(DataOut& out);

// The pictures that carry words, made once for each language from its table of texts (DataOut::Word):
// the game's own language into the data folder, every other one into data/<language>/.
void MakeCommonWords(DataOut& out);   // quit dialog
void MakeScreenImages(DataOut& out);  // title art, mission banners, result panel
void MakeBattleUiWords(DataOut& out); // status panel, TV frame
void MakeMenuWords(DataOut& out);     // garage top menu, its highlights and captions
void MakeBriefingWords(DataOut& out); // objective and map frames, start confirmation and its highlights
void MakeUpgradeWords(DataOut& out);  // development, weapon and hull panels and their highlights
void MakeGarageWords(DataOut& out);   // the garage's sign
void MakeSettingsWords(DataOut& out); // the settings screen's panel

void MakeSoundEffects(DataOut& out);
void MakeMusic(DataOut& out);

// The game's icon at the desktop's sizes and as a scalable picture, in an icon theme tree under
// `iconTheme` named by the application's id (hicolor/NxN/apps/ID.png, hicolor/scalable/apps/ID.svg),
// and the window's own copy as icon.png in the data folder.
void MakeDesktopIcons(DataOut& out, const std::filesystem::path& iconTheme);
// The icon as an SVG document on its 256-unit tile.
std::string IconSvg();

// The tables of texts of every language, TEXTS_DIR/*.po, copied into po/ of the data folder; the
// languages' codes (the files' names) in order.
std::vector<std::string> CopyTextTables(DataOut& out, const std::filesystem::path& textsDir);
// One language's table, TEXTS_DIR/<language>.po; a table that cannot be read stops the generator.
PoTexts ReadTextTable(const std::filesystem::path& textsDir, const std::string& language);

// Every picture written so far on a checkerboard, with its name.
void WriteContactSheet(const DataOut& out, const std::filesystem::path& file);

} // namespace datagen
