// The effects' part of the trace (effect_trace.h).
#include "effects/effect_trace.h"

#include "effects/burn.h"
#include "effects/crush.h"
#include "effects/damage.h"
#include "effects/effect.h"
#include "effects/fire.h"
#include "effects/flue_dust.h"
#include "effects/fume.h"
#include "effects/landing.h"
#include "effects/splash.h"
#include "engine/trace_json.h"

// Copies the current counters of the effects into named groups of the trace line and changes none
// of them. Each group is opened before its fields and closed after them, so later fields stay
// outside it. The effect pointers are followed unchecked, so the bundle must be complete before it
// is traced.
void WriteEffectTrace(CJsonLine& json, const CEffect& effect) {
    json.Open("effects");
    json.Int("flash", effect.Burn->FlashTimer);
    json.Int("smoke", effect.FlueDust->ActiveCount());
    json.Int("fire", effect.Fire->Frame);
    json.Int("fume", effect.Fume->ActiveCount());
    json.Int("fumeDelay", effect.Fume->SpawnDelay);
    json.Int("dust", effect.Splash->ActiveCount());
    json.Int("crush", effect.Crush->Alpha);
    json.Int("crushActive", effect.Crush->Active);
    json.Close();
}

void WriteImpactTrace(CJsonLine& json, const CDamage& damage, const CLanding& landing) {
    json.Open("impact");
    json.Int("smokeFrame", damage.Frame);
    json.Int("cloudAlpha", landing.Alpha);
    json.Close();
}
