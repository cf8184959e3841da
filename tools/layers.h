// The layer order of the game's folders as the README's code layout gives it, shared by the include
// check and the link check: for each folder, the folders its files may include and whose symbols its
// objects may use (every folder may use itself).
//
// The layers, lowest first: platform ← engine ← (effects, hud, garage, screens, battle+ai) ← app.
// battle and ai are one layer; the battle creates the effects and feeds the HUD, so it may use them,
// while effects, hud, garage and screens see only engine and platform. app is the program's shell:
// nothing outside it uses it (its entry point and the tests are the only users).
#pragma once

#include <map>
#include <set>
#include <string>

inline const std::map<std::string, std::set<std::string>>& LayerMayUse() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"engine", {"engine", "platform"}},
        {"effects", {"effects", "engine", "platform"}},
        {"hud", {"hud", "engine", "platform"}},
        {"garage", {"garage", "engine", "platform"}},
        {"screens", {"screens", "engine", "platform"}},
        {"battle", {"battle", "ai", "effects", "hud", "engine", "platform"}},
        {"ai", {"ai", "battle", "effects", "hud", "engine", "platform"}},
        {"app", {"app", "battle", "ai", "effects", "hud", "garage", "screens", "engine", "platform"}},
    };
    return allowed;
}
