// The generator's parts: each makes one group of the data files into the data folder.
#pragma once

#include <filesystem>

#include "data_out.h"

namespace datagen {

void MakeCommonImages(DataOut& out);   // blackbase, shutter, quit dialog
void MakeScreenImages(DataOut& out);   // title art, mission banners, result panel
void MakeBattleUiImages(DataOut& out); // status panel, radar, TV frame, damage marker
void MakeSightSheet(DataOut& out);     // site.png: reticle, symbols, compass tape
void MakeEffectImages(DataOut& out);   // particle pictures
void MakeMenuImages(DataOut& out);     // garage top menu
void MakeBriefingImages(DataOut& out); // mission panel, briefing map, start confirmation
void MakeUpgradeImages(DataOut& out);  // development, weapon and hull panels

void MakeTankModels(DataOut& out); // player and support tank parts, shell, wreck hull
void MakeEnemyModels(DataOut& out);
void MakeTerrainModels(DataOut& out); // desert map and dusk sky
void MakeGarageModel(DataOut& out);

void MakeSoundEffects(DataOut& out);
void MakeMusic(DataOut& out);

// The game's icon at the desktop's sizes and as a scalable picture, in an icon theme tree under
// `iconTheme` named by the application's id (hicolor/NxN/apps/ID.png, hicolor/scalable/apps/ID.svg),
// and the window's own copy as icon.png in the data folder.
void MakeDesktopIcons(DataOut& out, const std::filesystem::path& iconTheme);
// The icon as an SVG document on its 256-unit tile.
std::string IconSvg();

// The tables of texts of every language, TEXTS_DIR/*.po, copied into po/ of the data folder.
void CopyTextTables(DataOut& out, const std::filesystem::path& textsDir);

// Every picture written so far on a checkerboard, with its name.
void WriteContactSheet(const DataOut& out, const std::filesystem::path& file);

} // namespace datagen
