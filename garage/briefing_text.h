// The briefing sentences typed under the mission panel's frames. The text clock counts the briefing's
// updates; sentence 1 shows while it is 51..299, sentence 2 while 351..849, sentence 3 from 901 on, and
// at 50, 350 and 900 the typing starts over. Every 7 updates one more character appears: Visible grows
// by Step bytes of the sentence as the font draws it (2 for the Japanese's Shift-JIS, 1 for a text of
// single-byte characters), up to Step times the sentence's Length.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render_context.h"

struct CBriefingText {
    std::int32_t TextClock = 0;
    std::int32_t TypeTick = 0;
    std::int32_t Visible = 0;  // bytes of the current sentence shown
    std::int32_t Length = 0;   // steps that type the current sentence out
    std::int32_t Step = 2;     // bytes each step shows
};

extern CBriefingText g_BriefingText;

void UpdateBriefingText();
// Draws the sentence of the clock's window (and sets Length and Step to it); at a window's start it clears
// Visible.
void DrawBriefingText(CRenderContext* ctx);

// The longest prefix of the Shift-JIS text, at most `bytes` long, that ends between two characters: a
// count that would cut a double-byte character in half, or reach past the text, is brought back.
int WholeCharacterBytes(const char* text, int bytes);
// The steps that type out a sentence given as the font draws it (CP932 bytes).
int BriefingTypeSteps(const std::string& text);
