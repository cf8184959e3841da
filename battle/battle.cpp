// The battle scene's lifecycle: construction before the window exists, Init for every mission, the
// update with its phase protocol, the intro's terrain step, and the release while the result screen runs.
#include "battle/battle.h"

#include "ai/enemy.h"
#include "engine/scene_phase.h"
#include "battle/battle_local.h"
#include "battle/sky.h"
#include "battle/map.h"
#include "engine/banner_band.h"
#include "engine/mesh_cache.h"
#include "engine/mission_banner.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"
#include "engine/sound.h"
#include "hud/battle_hud.h"
#include "platform/sound/direct_sound.h"

// The fade is defined before the battle so that it outlives the battle's destructor, which releases it.
CScreenFade g_BattleFade;
std::int32_t g_KillCount = 0;
std::int32_t g_TrailingKillCount = 0;
CBattle g_Battle;
const char* const TERRAIN_MODEL_PATH = "./data/xfile/Model/Map/Map_Desert.x";

namespace {

constexpr LONG BGM_VOLUME = -2000;
constexpr std::size_t FRIENDLY_TANKS = 4; // the player and the three support tanks

// The battle's own overlays and music.
void ReleaseOverlaysAndMusic(CBattle& battle) {
    battle.Banner->Release();
    battle.Band->Release();
    g_BattleFade.Release();
    g_BattleFade.Alpha = 0;
    battle.Bgm->Release();
}

// Shells still flying or exploding when the mission ends are dropped with it: they are never updated
// again, and an enemy's shell must not outlive the enemy it names as Owner.
void DropRemainingShells() {
    for (CObjectBase* shell : CollectByKind(KIND_SHELL)) {
        shell->HitState = HIT_FINISHED;
        shell->Removed = 1;
    }
}

void RunBattleUpdate(CBattle& battle) {
    battle.Bgm->Play(DSBPLAY_LOOPING, BGM_VOLUME);
    std::vector<CObjectBase*> shells = CollectByKind(KIND_SHELL);
    UpdateShells(battle, shells);
    std::vector<CObjectBase*> tanks = CollectTanks();
    UpdateTanks(tanks);
    const ShellHits hits = ResolveShellHits(shells, tanks);
    CountKills(battle);
    AdvanceTrailingCount();
    if (MissionDecided()) {
        RunEndSequence(battle);
    } else {
        AdvanceBattleClock(battle);
    }
    UpdateHud(battle.PlayerAimYaw, battle.PlayerHeading, hits);
}

} // namespace

CBattle::CBattle()
    : Map(std::make_unique<CMap>()), Banner(std::make_unique<CMissionBanner>()),
      Band(std::make_unique<CBannerBand>()), Bgm(MakeSound()) {}

// At program exit g_ObjectList and the HUD pieces may already be gone (globals of other files, which
// release their own pictures), so only the battle's own resources are released here.
CBattle::~CBattle() {
    ReleaseOverlaysAndMusic(*this);
}

void CBattle::Init(CRenderContext* ctx) {
    BattleClockSub = 0;
    BattleClock = 0;
    BannerRow = 0;
    for (int i = 0; i < BATTLE_ENEMY_COUNT; ++i) {
        CEnemy* enemy = new CEnemy();
        AddObject(enemy);
        enemy->Init(ctx);
    }
    Bgm->Load("./data/sound/BGM/BattleBGM.wav");
    Map->SetMesh(GetMesh(ctx->Device, TERRAIN_MODEL_PATH));
    g_Sky.Mesh = GetMesh(ctx->Device, "./data/xfile/Model/SkySphere/Sky_Dusk.x");
    g_KillCount = 0;
    g_TrailingKillCount = 0;
    LoadBattleHud(ctx);
    g_BattleFade.Init(ctx);
    Banner->Init(ctx);
    Band->Init(ctx);
}

int UpdateBattle() {
    CBattle& battle = g_Battle;
    if (battle.BattlePhase == PHASE_RUN) RunBattleUpdate(battle);
    // The first call only blacks out the screen: no tank moves before the next one.
    if (battle.BattlePhase == PHASE_START) {
        g_BattleFade.Alpha = 255;
        battle.BattlePhase = PHASE_RUN;
    } else if (battle.BattlePhase == PHASE_IDLE) {
        ReleaseBattle();
    }
    return battle.BattlePhase;
}

void UpdateBattleIntro() {
    for (std::size_t i = 0; i < FRIENDLY_TANKS && i < g_ObjectList.size(); ++i)
        FollowTerrain(g_ObjectList[i]);
}

void ReleaseBattle() {
    for (CObjectBase* enemy : CollectByKind(KIND_ENEMY)) enemy->Removed = 1;
    DropRemainingShells();
    RemoveFirstRemoved();
    for (std::size_t i = 0; i < FRIENDLY_TANKS && i < g_ObjectList.size(); ++i)
        g_ObjectList[i]->PrepareBattle();
    g_Battle.EffectsDelay = 0;
    ReleaseBattleHud();
    ReleaseOverlaysAndMusic(g_Battle);
}
