// Menu sounds (menu_sound.h).
#include "engine/menu_sound.h"

void PlayMenuSound(CSound& sound) {
    sound.Rewind();
    sound.Play(0, 0);
}
