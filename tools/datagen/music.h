// The four pieces of music, each in a file of its own: title, garage and battle loop; the result's
// fanfare plays once.
#pragma once

#include "data_out.h"

namespace datagen {

void MakeTitleMusic(DataOut& out);
void MakeGarageMusic(DataOut& out);
void MakeBattleMusic(DataOut& out);
void MakeResultMusic(DataOut& out);

} // namespace datagen
