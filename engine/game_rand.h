// The game's random numbers: the classic C runtime generator (state × 214013 + 2531011, bits 16–30 of
// the state), starting at state 1 and never seeded, so every run on every machine replays one sequence:
// the enemies' start positions, their wander headings and reload times, the particles' offsets.
// It is our own and not the C library's rand(), which other libraries in the process may also draw from.
#pragma once

// 0 … 32767, the next value of the sequence.
int GameRand();
// Back to the start of the sequence (tests; the game itself never reseeds).
void GameRandRestart();
// How many values have been drawn since the start (the trace shows where the sequence stands).
long long GameRandDraws();

constexpr int GAME_RAND_MAX = 32767;
