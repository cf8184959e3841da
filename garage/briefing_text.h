// The briefing sentences typed under the mission panel's frames. The text clock counts the briefing's
// updates; sentence 1 shows while it is 51..299, sentence 2 while 351..849, sentence 3 from 901 on, and
// at 50, 350 and 900 the typing starts over. Every 7 updates one more character appears: Visible grows
// by 2 bytes of the Shift-JIS text, up to twice the sentence's Length.
#pragma once

#include <cstdint>

#include "engine/render_context.h"

struct CBriefingText {
    std::int32_t TextClock = 0;
    std::int32_t TypeTick = 0;
    std::int32_t Visible = 0;  // bytes of the current sentence shown
    std::int32_t Length = 0;   // characters of the current sentence
};

extern CBriefingText g_BriefingText;

void UpdateBriefingText();
// Draws the sentence of the clock's window (and sets Length to it); at a window's start it clears Visible.
void DrawBriefingText(CRenderContext* ctx);

// The longest prefix of the Shift-JIS text, at most `bytes` long, that ends between two characters: a
// count that would cut a double-byte character in half, or reach past the text, is brought back.
int WholeCharacterBytes(const char* text, int bytes);
