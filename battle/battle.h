// The battle scene: one global, g_Battle, for the whole run, armed anew for every mission. It creates the
// six enemies, runs the rules that tie the tanks, the shells and the terrain together in a fixed order,
// decides the mission (won when all six enemies are destroyed, lost when the player's tank burns), plays
// the end sequence (banner, black band, fade to black), feeds the HUD, draws the battlefield and releases
// it all while the result screen runs.
//
// Contract with the sequencer: BattlePhase = PHASE_START, then Init(ctx); UpdateBattleIntro() every intro
// frame; then UpdateBattle() twice per running frame (the copies PlayerAimPitch, PlayerAimYaw and
// PlayerHeading written before the second); Draw(ctx) after the player's tank from the garage's end until
// the battle is idle. The first UpdateBattle only turns PHASE_START into PHASE_RUN; the running block
// reports PHASE_END when the end sequence is complete; once the sequencer sets PHASE_IDLE every call of
// UpdateBattle releases (ReleaseBattle deletes one removed object per call). Every count is in updates.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object_base.h"
#include "engine/sound.h"

class CJsonLine;
class CMap;
struct CMissionBanner;
struct CBannerBand;
struct CScreenFade;

class CBattle : public CObjectBase {
public:
    CBattle();
    ~CBattle() override;

    // Arms a new mission: six enemies, music, terrain and sky, counters, HUD, fade, banner and band.
    void Init(CRenderContext* ctx) override;
    // Tanks, shells, terrain, sky, effects, HUD and the end-of-mission overlays, in that order.
    void Draw(CRenderContext* ctx) override;

    std::int32_t KillCount = 0;
    std::int32_t BattleClock = 0;
    std::int32_t BannerRow = 0;
    std::int32_t EffectsDelay = 0;
    std::int32_t BattleClockSub = 0;
    std::int32_t BattlePhase = 0;
    std::int32_t OutsideView = 0;
    float PlayerAimPitch = 0;
    float PlayerAimYaw = 0;
    float PlayerHeading = 0;
    std::unique_ptr<CMap> Map;
    std::unique_ptr<CMissionBanner> Banner;
    std::unique_ptr<CBannerBand> Band;
    SoundOwner Bgm;
};

extern CBattle g_Battle;

// The terrain's model. Without it a battle has no ground and never ends, so start-up checks it.
extern const char* const TERRAIN_MODEL_PATH;
// Enemies destroyed in the current mission.
extern std::int32_t g_KillCount;
// Follows g_KillCount one step per update; the mission is won when it reaches 6.
extern std::int32_t g_TrailingKillCount;
// The battle's full-screen black overlay: the battle opens from black and ends in black.
extern CScreenFade g_BattleFade;

// One battle update; returns BattlePhase.
int UpdateBattle();
// Terrain following of the player and the three support tanks while the mission-start intro runs.
void UpdateBattleIntro();
// Ends the mission; safe to call any number of times (each call deletes at most one removed object).
void ReleaseBattle();

// The battle's parts of the trace line, each written where the line has always carried it: the
// mission's counters, the support order, the random draws, the camera and every object; the "battleScreen" overlays; the
// clock's sub-count.
void WriteBattleTrace(CJsonLine& json);
void WriteBattleScreenTrace(CJsonLine& json);
void WriteBattleClockTrace(CJsonLine& json);
