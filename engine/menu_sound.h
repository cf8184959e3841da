// How the menus (the garage's, the settings screen's) play their sounds: rewound and started at full
// volume, so a key pressed again while the sound still plays restarts it from the beginning.
#pragma once

#include "engine/sound.h"

void PlayMenuSound(CSound& sound);
