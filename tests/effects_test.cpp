// The battle's sprite effects on the null device with the real pictures: the timings of the firing
// smoke, the flames, the track dust, the impact effects and the smoke column's draws from the random
// sequence, and what a tank's bundle shows over two destructions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/crush.h"
#include "effects/damage.h"
#include "effects/effect.h"
#include "effects/fire.h"
#include "effects/flue_dust.h"
#include "effects/fume.h"
#include "effects/landing.h"
#include "effects/splash.h"
#include "engine/game_rand.h"
#include "engine/render_context.h"
#include "tests/shared_device.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.Device = SharedNullDevice();
        TakeNullDrawRecords(ctx.Device);
    }
    // The quads drawn since the last call.
    std::vector<NullDrawRecord> Drawn() {
        ctx.Device->EndScene();
        return TakeNullDrawRecords(ctx.Device);
    }
    CRenderContext ctx;
    CObjectBase owner;
};

// Ticks `effect` with the owner firing in its first update only; returns what each update left.
template <typename Effect, typename Probe>
auto TickShot(Effect& effect, CObjectBase& owner, int updates, Probe probe) {
    std::vector<decltype(probe(effect))> seen;
    for (int u = 1; u <= updates; ++u) {
        owner.FireRequest = u == 1 ? 1 : 0;
        effect.Tick(&owner);
        seen.push_back(probe(effect));
    }
    return seen;
}

TEST_F(EffectsTest, AShotsSmokeMakesFifteenSpawnPassesAndEachStreamFillsInSix) {
    CFlueDust smoke;
    smoke.Init(&ctx);
    struct After {
        int delay, active;
    };
    std::vector<After> after =
        TickShot(smoke, owner, 70, [](const CFlueDust& s) { return After{s.SpawnDelay, s.ActiveCount()}; });
    // A pass is an update that leaves the delay at 0 after it had counted to 3.
    std::vector<int> passes, every4th;
    for (int u = 2; u <= 70; ++u)
        if (after[u - 2].delay == 3 && after[u - 1].delay == 0) passes.push_back(u);
    for (int u = 4; u <= 60; u += 4) every4th.push_back(u);
    EXPECT_EQ(passes, every4th);
    EXPECT_FALSE(smoke.Emitting) << "emission ends after its 61st update";
    EXPECT_EQ(after[2].active, 0);
    EXPECT_EQ(after[3].active, 3) << "the first pass wakes one particle per stream";
    EXPECT_EQ(after[19].active, 15);
    EXPECT_EQ(after[23].active, 18) << "six passes fill every stream";
}

TEST_F(EffectsTest, ASideParticleLivesOneHundredAndOneUpdatesAndAForwardOneFadesNineteenMore) {
    CFlueDust smoke;
    smoke.Init(&ctx);
    struct Life {
        bool side, forward;
        int sideAlpha;
    };
    // Particle 6 (right stream) and 0 (forward stream) both wake in update 4.
    std::vector<Life> life = TickShot(smoke, owner, 130, [](const CFlueDust& s) {
        return Life{s.Active[6], s.Active[0], s.Alpha[6]};
    });
    int sideUpdates = 0, forwardUpdates = 0;
    for (const Life& l : life) {
        sideUpdates += l.side;
        forwardUpdates += l.forward;
    }
    EXPECT_EQ(sideUpdates, 101);
    EXPECT_TRUE(life[103].side);
    EXPECT_EQ(life[103].sideAlpha, 19) << "faded from 120 over its life";
    EXPECT_FALSE(life[104].side);
    EXPECT_EQ(forwardUpdates, 101 + 19) << "rises 101, fades 19, and is freed in the update it is found at 0";
    EXPECT_EQ(smoke.Z[0], 3) << "a freed forward slot starts 3 further out next time";
}

TEST_F(EffectsTest, AShotWhileTheSmokeIsUpReusesOnlyFreeSlots) {
    CFlueDust smoke;
    smoke.Init(&ctx);
    TickShot(smoke, owner, 70, [](const CFlueDust& s) { return s.ActiveCount(); });
    ASSERT_EQ(smoke.ActiveCount(), 18);
    std::vector<int> alphaBefore(smoke.Alpha, smoke.Alpha + FLUE_DUST_PARTICLES);
    // The second shot's passes in updates 4, 8, … of it find every stream full.
    std::vector<int> active = TickShot(smoke, owner, 20, [](const CFlueDust& s) { return s.ActiveCount(); });
    for (int a : active) EXPECT_EQ(a, 18);
    for (int i = 0; i < FLUE_DUST_PARTICLES; ++i)
        EXPECT_LT(smoke.Alpha[i], alphaBefore[i]) << "particle " << i << " was not respawned";
    // The first emission stopped with its delay at 1, so the second shot's passes fall in its updates
    // 3, 7, … The oldest side particles (woken in update 4 of the run) are freed in update 105, after
    // that update's pass; the pass of update 109 takes them again at full alpha, and 110 fades them once.
    owner.FireRequest = 0;
    for (int u = 21; u <= 40; ++u) smoke.Tick(&owner);
    EXPECT_EQ(smoke.Alpha[6], 120 - 2);
    EXPECT_EQ(smoke.Alpha[12], 120 - 2);
}

TEST_F(EffectsTest, FlamesShowOnlyWhileBurningAndStartOverAtPictureZero) {
    CFire fire;
    fire.Init(&ctx);
    auto picture = [&fire] {
        return static_cast<int>(fire.Quad[0].u * 4 + 0.5f) + 4 * static_cast<int>(fire.Quad[0].v * 2 + 0.5f);
    };
    owner.HitState = HIT_NONE;
    for (int u = 0; u < 10; ++u) fire.Tick(&owner);
    fire.Render(&ctx, &owner);
    EXPECT_TRUE(Drawn().empty()) << "nothing while the owner is not burning";

    owner.HitState = HIT_BURNING;
    std::vector<int> shown;
    for (int u = 0; u < 72 + 13; ++u) {
        fire.Tick(&owner);
        shown.push_back(picture());
    }
    std::vector<int> loop;
    for (int p = 0; p < 7; ++p) loop.insert(loop.end(), 5, p);
    loop.push_back(7);
    ASSERT_EQ(loop.size(), 36u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 36), loop);
    EXPECT_EQ(std::vector<int>(shown.begin() + 36, shown.begin() + 72), loop);
    fire.Render(&ctx, &owner);
    EXPECT_EQ(Drawn().size(), 1u);

    owner.HitState = HIT_FINISHED;
    fire.Tick(&owner);
    owner.HitState = HIT_BURNING;
    fire.Tick(&owner);
    EXPECT_EQ(picture(), 0) << "burning again starts at picture 0";
}

TEST_F(EffectsTest, TrackDustRisesForAnySpeedButExactlyZero) {
    const struct {
        float speed;
        int dust;
    } cases[] = {{0.0f, 0}, {-0.0f, 0}, {-0.05f, 1}, {0.16f, 1}, {1e-7f, 1}};
    for (const auto& c : cases) {
        CSplash dust;
        dust.Init(&ctx);
        owner.Speed = c.speed;
        for (int u = 1; u <= 6; ++u) dust.Tick(&owner);
        EXPECT_EQ(dust.ActiveCount(), 0) << "six updates of delay first";
        dust.Tick(&owner);
        EXPECT_EQ(dust.ActiveCount(), c.dust) << "speed " << c.speed;
    }
}

TEST_F(EffectsTest, ImpactSmokeEndsInItsSixtyFifthUpdateAndTheLandingCloudAfterTwoHundredFifty) {
    CObjectBase shell;
    shell.HitState = HIT_TAKEN;
    CDamage smoke;
    smoke.Init(&ctx);
    int smokeEnd = 0;
    for (int u = 1; u <= 70 && smokeEnd == 0; ++u)
        if (smoke.Tick(&shell) == 1) smokeEnd = u;
    EXPECT_EQ(smokeEnd, 65);
    EXPECT_EQ(smoke.Frame, 0);
    smoke.Render(&ctx, &shell);
    EXPECT_TRUE(Drawn().empty()) << "nothing once it has finished";

    CLanding cloud;
    cloud.Init(&ctx);
    int cloudEnd = 0;
    for (int u = 1; u <= 260 && cloudEnd == 0; ++u)
        if (cloud.Tick(&shell) == 1) cloudEnd = u;
    EXPECT_EQ(cloudEnd, 251);
}

// Ten puffs at most, one per 21 burning updates, each drawing X then Z from the sequence.
TEST_F(EffectsTest, TheSmokeColumnDrawsTwoValuesPerPuffAndNoneWhenItsPoolIsFull) {
    CFume fume;
    fume.Init(&ctx);
    owner.HitState = HIT_BURNING;
    GameRandRestart();
    std::vector<int> drawsAt;
    float firstX = 0, firstZ = 0;
    for (int u = 1; u <= 320; ++u) {
        long long before = GameRandDraws();
        fume.Tick(&owner);
        if (u == 21) firstX = fume.X[0], firstZ = fume.Z[0];
        if (GameRandDraws() != before) drawsAt.push_back(u);
        ASSERT_TRUE(GameRandDraws() == before || GameRandDraws() == before + 2) << u;
    }
    std::vector<int> spawns;
    for (int u = 21; u <= 210; u += 21) spawns.push_back(u);
    EXPECT_EQ(drawsAt, spawns) << "pool full from the eleventh on, until the first puff is gone";
    EXPECT_EQ(fume.ActiveCount(), 10);

    GameRandRestart();
    int first = GameRand(), second = GameRand();
    EXPECT_EQ(firstX, static_cast<float>(first % 3 - 1));
    EXPECT_EQ(firstZ, static_cast<float>(second % 3 - 1));
}

// The player's or a support tank's bundle lives the whole run: burning in a second battle shows flames
// and the smoke column again, but its cloud has faded for good.
TEST_F(EffectsTest, ASecondDestructionBurnsAndSmokesWithoutACloud) {
    CEffect bundle;
    owner.Kind = KIND_SUPPORT;
    bundle.Load(&ctx, &owner);
    auto burn = [&](int updates) {
        owner.HitState = HIT_BURNING;
        for (int u = 0; u < updates; ++u) bundle.Tick(&owner);
    };
    burn(300);
    EXPECT_EQ(bundle.Crush->Alpha, 0);
    owner.HitState = HIT_NONE;  // made whole for the next battle
    for (int u = 0; u < 400; ++u) bundle.Tick(&owner);
    ASSERT_EQ(bundle.Fume->ActiveCount(), 0);

    burn(30);
    EXPECT_GT(bundle.Fire->Frame, 0) << "flames";
    EXPECT_GT(bundle.Fume->ActiveCount(), 0) << "smoke";
    EXPECT_FALSE(bundle.Crush->Active);
    Drawn();
    bundle.Render(&ctx, &owner);
    int cloudQuads = 0;
    for (const NullDrawRecord& r : Drawn()) cloudQuads += r.texture == bundle.Crush->Texture;
    EXPECT_EQ(cloudQuads, 3) << "still drawn three times";
    for (const D3DVERTEX_XYZ_DIFFUSE_TEX1& v : bundle.Crush->Quad)
        EXPECT_EQ(v.color >> 24, 0u) << "but clear";
}

// Ten bundles with everything running (moving, just fired, two burning): their thousands of quads
// reach the GPU as one draw per run of quads that share a texture and the blending.
TEST_F(EffectsTest, TenBusyBundlesCostOneGlDrawPerChangeOfTextureOrBlending) {
    std::vector<CObjectBase> owners(10);
    std::vector<std::unique_ptr<CEffect>> bundles;
    for (int t = 0; t < 10; ++t) {
        owners[t].Kind = t == 0 ? KIND_PLAYER : t < 4 ? KIND_SUPPORT : KIND_ENEMY;
        D3DXMatrixTranslation(&owners[t].WorldMatrix, 10.0f * static_cast<float>(t), 0, 0);
        bundles.push_back(std::make_unique<CEffect>());
        bundles[t]->Load(&ctx, &owners[t]);
    }
    for (int u = 0; u < 100; ++u)
        for (int t = 0; t < 10; ++t) {
            owners[t].Speed = 0.1f;
            owners[t].WorldMatrix._43 += 0.1f;
            owners[t].FireRequest = u == 96 - 3 * t ? 1 : 0;
            owners[t].HitState = t >= 8 ? HIT_BURNING : HIT_NONE;
            bundles[t]->Tick(&owners[t]);
        }
    ctx.Device->Present(nullptr, nullptr, nullptr, nullptr);
    Drawn();
    ctx.Device->BeginScene();
    for (int t = 0; t < 10; ++t) bundles[t]->Render(&ctx, &owners[t]);
    std::vector<NullDrawRecord> drawn = Drawn();
    ctx.Device->Present(nullptr, nullptr, nullptr, nullptr);
    const D3DDeviceCounters counters = ctx.Device->FrameCounters();

    // Within a bundle the additive flash and flames have textures of their own, so every change of the
    // blending is also a change of texture: the runs are the changes of texture.
    unsigned runs = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) runs += i == 0 || drawn[i].texture != drawn[i - 1].texture;
    EXPECT_GT(counters.primitivesUP, 2000u);
    EXPECT_EQ(counters.primitivesUP, drawn.size());
    EXPECT_EQ(counters.glDraws, runs);
    EXPECT_LE(runs, 10u * 7 + 1);
}

}  // namespace
