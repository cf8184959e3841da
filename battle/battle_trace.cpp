// The battle's parts of the trace line (battle.h): the mission's counters and the support order, the
// camera, every object of the battle list (an AI tank with its driver's heading and reload, its target
// and an enemy's burn count), the end-of-mission overlays and the clock's sub-count.
#include "battle/battle.h"

#include <cmath>
#include <cstdint>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "ai/suport.h"
#include "ai/suport_ai.h"
#include "battle/bullet.h"
#include "battle/camera.h"
#include "battle/support_order.h"
#include "battle/tank.h"
#include "effects/effect_trace.h"
#include "engine/banner_band.h"
#include "engine/game_math.h"
#include "engine/game_rand.h"
#include "engine/mission_banner.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"
#include "engine/trace_json.h"

namespace {

// A tank's effect bundle, or a shell's impact effects.
void WriteObjectEffects(CJsonLine& json, const CObjectBase& object) {
    if (auto* tank = dynamic_cast<const CTank*>(&object)) WriteEffectTrace(json, *tank->Effect);
    if (auto* shell = dynamic_cast<const CBullet*>(&object)) WriteImpactTrace(json, *shell->Damage, *shell->Landing);
}

// The enemies' and the supports' own Heading and ReloadTimer stay 0: their drivers hold both.
float DriverHeading(const D3DXMATRIX& heading) {
    float degrees = std::atan2(heading._31, heading._33) * RAD_TO_DEG;
    return degrees < 0 ? degrees + 360 : degrees;
}

void WriteObject(CJsonLine& json, const CObjectBase& object) {
    float heading = object.Heading;
    std::int32_t reload = object.ReloadTimer;
    const CEnemy* enemy = dynamic_cast<const CEnemy*>(&object);
    if (enemy != nullptr) {
        heading = DriverHeading(enemy->AI->HeadingMatrix);
        reload = enemy->AI->ReloadTimer;
    }
    if (auto* support = dynamic_cast<const CSuport*>(&object)) {
        heading = DriverHeading(support->AI->HeadingMatrix);
        reload = support->AI->ReloadTimer;
    }
    json.Open(nullptr);
    json.Int("kind", object.Kind);
    json.Int("hp", object.HitPoints);
    json.Int("hit", object.HitState);
    json.Int("removed", object.Removed);
    json.Int("destroyed", object.Destroyed);
    json.Float("x", object.WorldMatrix._41);
    json.Float("y", object.WorldMatrix._42);
    json.Float("z", object.WorldMatrix._43);
    json.Float("heading", heading);
    json.Float("pitch", object.Pitch);
    json.Float("roll", object.Roll);
    json.Float("speed", object.Speed);
    json.Int("reload", reload);
    json.Int("target", object.TargetIndex);
    if (enemy != nullptr) json.Int("burn", enemy->BurnTimer);
    WriteObjectEffects(json, object);
    json.Close();
}

} // namespace

void WriteBattleTrace(CJsonLine& json) {
    json.Int("kills", g_Battle.KillCount);
    json.Int("clock", g_Battle.BattleClock);
    json.Int("order", g_SupportOrder);
    json.Int("randDraws", GameRandDraws());
    WriteCameraTrace(json);
    json.OpenArray("objects");
    for (const CObjectBase* object : g_ObjectList) WriteObject(json, *object);
    json.CloseArray();
}

void WriteBattleScreenTrace(CJsonLine& json) {
    json.Open("battleScreen");
    json.Int("bannerRow", g_Battle.BannerRow);
    json.Float("bannerY", g_Battle.Banner->Y);
    json.Int("bannerAlpha", g_Battle.Banner->Alpha);
    json.Float("bandX", g_Battle.Band->X);
    json.Int("bandAlpha", g_Battle.Band->Alpha);
    json.Int("fade", g_BattleFade.Alpha);
    json.Close();
}

void WriteBattleClockTrace(CJsonLine& json) {
    json.Int("clockSub", g_Battle.BattleClockSub);
}
