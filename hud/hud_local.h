// Private to the HUD: the record of what its latest draw showed, for the trace.
#pragma once

#include <cstdint>

// The pieces in the order the gunner view draws them.
enum HudPiece : int {
    HUD_TV_FRAME,
    HUD_RETICLE,
    HUD_BARREL_LINE,
    HUD_HULL_SYMBOL,
    HUD_COMPASS,
    HUD_RADAR,
    HUD_HIT_MARK,
    HUD_STATUS_PANEL,
    HUD_DAMAGE_MARKS,
    HUD_PIECE_COUNT,
};

struct CHudDrawRecord {
    std::int64_t Draws = 0;                      // HUD draws since the program started
    std::int32_t Shown[HUD_PIECE_COUNT] = {};   // 1 for each piece the latest draw showed
};

extern CHudDrawRecord g_HudDrawRecord;
