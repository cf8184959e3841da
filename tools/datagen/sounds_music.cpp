// The music, made side by side: each piece draws from its own seeds, so the bytes do not depend on the
// order in which they finish.
#include "generators.h"
#include "music.h"
#include "tasks.h"

namespace datagen {

void MakeMusic(DataOut& out) {
    RunAll({[&] { MakeTitleMusic(out); }, [&] { MakeGarageMusic(out); }, [&] { MakeBattleMusic(out); },
            [&] { MakeResultMusic(out); }});
}

} // namespace datagen
