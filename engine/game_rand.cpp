/*
 * Each draw advances the file-local state and its counter together; a restart resets both, so the
 * next value is 41 again.
 */
#include "engine/game_rand.h"

#include <cstdint>

namespace {
std::uint32_t g_RandState = 1;
long long g_RandDraws = 0;
}

int GameRand() {
    ++g_RandDraws;
    g_RandState = g_RandState * 214013u + 2531011u;
    return static_cast<int>((g_RandState >> 16) & 0x7FFFu);
}

void GameRandRestart() {
    g_RandState = 1;
    g_RandDraws = 0;
}

long long GameRandDraws() { return g_RandDraws; }
