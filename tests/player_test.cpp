// The player's tank and its driver: speed ramps and coasting, the field's edge, the heading's wrap, the
// reload cycle, contact with other tanks, the support orders, hits and burning, the track scroll, the
// intro drive and the return to the garage pose.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/bullet.h"
#include "battle/support_order.h"
#include "battle/tank_mazle.h"
#include "battle/tank_top.h"
#include "engine/mesh_cache.h"
#include "tests/tank_fixture.h"

namespace {

// A letter's virtual-key code is its capital's ASCII code, so the character itself serves; a small
// 'w' would name another key.
constexpr int KEY_W = 'W', KEY_S = 'S', KEY_A = 'A', KEY_D = 'D';

using PlayerTest = PlayerFixture;

// One update adds 0.0008 to the speed, so 200 of them make 0.16.
TEST_F(PlayerTest, WRampsToTopSpeedInTwoHundredUpdatesAndCoastsBackToRest) {
    Press(KEY_W);
    Run(200);
    EXPECT_NEAR(player->Speed, 0.16f, 1e-5f);
    // The two-hundredth step lands a hair below 0.16, so one more step settles just above it.
    Run(100);
    // The overshoot may be one whole step, so the speed may settle as high as 0.1608.
    EXPECT_NEAR(player->Speed, 0.16f, 0.0008f + 1e-5f);

    Lift(KEY_W);
    int updates = 0;
    // The test against 0 is exact, so coasting must end on 0 itself and not just near it. The
    // bound of 400 keeps a tank that never gets there from hanging the test.
    while (player->Speed != 0 && updates < 400) {
        Run(1);
        ++updates;
        EXPECT_GE(player->Speed, 0) << "coasting stops at 0, never below";
    }
    // From 0.1608, losing 0.0008 an update, the tank needs 201 updates to stop; the limit leaves
    // two to spare.
    EXPECT_LE(updates, 203);
    Run(50);
    EXPECT_EQ(player->Speed, 0);
}

// W and S pressed together just as a coast has ended: no leftover of the last step may creep the tank.
TEST_F(PlayerTest, ForwardAndReverseTogetherAfterACoastLeaveTheTankWhereItIs) {
    CPlayerAction* action = player->Action.get();
    Press(KEY_W);
    Run(300);
    Lift(KEY_W);
    while (action->ForwardSpeed > 0) Run(1);
    EXPECT_EQ(action->ForwardSpeed, 0);
    Press(KEY_W);
    Press(KEY_S);
    // Taken with both keys down but before any update has seen them, so all creep in the 200
    // updates that follow counts.
    const float startZ = action->WorldMatrix._43;
    Run(200);
    EXPECT_NEAR(action->WorldMatrix._43, startZ, 1e-4f);
}

// Here the two keys meet a tank at rest, where the test above comes to them out of a coast.
TEST_F(PlayerTest, ForwardAndReverseTogetherCancel) {
    Press(KEY_W);
    Press(KEY_S);
    const float startZ = player->Action->WorldMatrix._43;
    Run(300);
    EXPECT_NEAR(player->Speed, 0, 1e-6f);
    EXPECT_NEAR(player->Action->WorldMatrix._43, startZ, 1e-4f);
}

TEST_F(PlayerTest, TheFieldEdgeHoldsTheTankAndLetsItDriveBack) {
    CPlayerAction* action = player->Action.get();
    // The rotation overwrites the whole matrix, position included, so x has to be set after it.
    // DriveHeading is a separate value and is set by hand to agree with the matrix.
    D3DXMatrixRotationY(&action->WorldMatrix, D3DX_PI / 2);  // facing +x
    action->WorldMatrix._41 = 292.9f;
    action->DriveHeading = 90;
    Press(KEY_W);
    Run(400);
    // The comparison is exact: starting 0.1 short of the edge with W held for 400 updates, the
    // tank must end on the limit itself and not a fraction of a step to either side.
    EXPECT_EQ(player->Position.x, 293);
    EXPECT_EQ(player->WorldMatrix._41, 293);

    // About turn, then drive back into the field.
    Lift(KEY_W);
    // 250 updates outlast the longest coast of about 201, so no speed from the old direction is
    // left when the hull is turned.
    Run(250);
    D3DXMatrixRotationY(&action->WorldMatrix, -D3DX_PI / 2);
    action->WorldMatrix._41 = 293;
    Press(KEY_W);
    // Ramping from rest by 0.0008 an update, the speeds of 100 updates add up to about 4, enough
    // to bring x from 293 to about 289.
    Run(100);
    EXPECT_LT(player->Position.x, 290);
}

TEST_F(PlayerTest, HeadingWrapsAtBothEnds) {
    struct Case {
        int key;
        float start;
        // One update turns by 0.45: 359.7 + 0.45 = 360.15 wraps to 0.15, and 0.2 - 0.45 = -0.25
        // wraps to 359.75.
        float expected;
    } cases[] = {{KEY_D, 359.7f, 0.15f}, {KEY_A, 0.2f, 359.75f}};
    for (const Case& c : cases) {
        CPlayerAction* action = player->Action.get();
        // Both cases use the same tank, so turning left over from the first would spoil the
        // second. The wanted side then starts at 0.45 at once, without a run-up.
        action->TurnLeft = action->TurnRight = 0;
        (c.key == KEY_D ? action->TurnRight : action->TurnLeft) = 0.45f;
        action->DriveHeading = c.start;
        Press(c.key);
        Run(1);
        Lift(c.key);
        EXPECT_NEAR(player->Heading, c.expected, 1e-4f) << c.start;
    }
}

// Round and round: after several wraps the heading still names the direction the hull travels in.
TEST_F(PlayerTest, TheHeadingFollowsTheDriveThroughEveryWrap) {
    Press(KEY_D);
    // At 0.45 an update, 2000 updates would turn 900 degrees, which is two and a half rounds.
    Run(2000);
    const D3DXMATRIX& m = player->Action->WorldMatrix;
    // The matrix's third row is the hull's forward axis in the world, so atan2 of its x and z
    // gives 0 for +z and 90 for +x. The factor turns radians into degrees.
    float travel = std::atan2(m._31, m._33) * 57.2957763671875f;
    // atan2 answers between -180 and 180 while headings run from 0 to 360: -90 becomes 270.
    if (travel < 0) travel += 360;
    EXPECT_NEAR(player->Heading, travel, 0.01f);
}

TEST_F(PlayerTest, HoldingFireShootsEveryThreeHundredFortyEightUpdatesAtReloadLevelOne) {
    Press(VK_LBUTTON);
    std::vector<int> shots;
    for (int update = 1; update <= 800; ++update) {
        // A change in the list's length is taken as the sign of a shot, so nothing else may add or
        // remove objects during this test.
        std::size_t before = g_ObjectList.size();
        Run(1);
        if (g_ObjectList.size() == before) continue;
        shots.push_back(update);
        // The shell leaves along the barrel, owned by the tank; the tank shows the shot this update.
        auto* shell = dynamic_cast<CBullet*>(g_ObjectList.back());
        // The cast gives null when the newest object is not a shell; the assertion then ends the
        // test before the lines below read through it.
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->Owner, player);
        EXPECT_EQ(shell->WorldMatrix, player->Mazle->WorldMatrix);
        EXPECT_EQ(player->FireRequest, 1);
        EXPECT_EQ(player->Action->FireRequest, 0);
        EXPECT_FLOAT_EQ(player->Mazle->RecoilOffset, 0.3f);
    }
    // 1 + 348 = 349 and 349 + 348 = 697; a fourth shot, at 1045, would lie beyond the 800 updates.
    EXPECT_EQ(shots, (std::vector<int>{1, 349, 697}));
}

TEST_F(PlayerTest, ContactCloserThanFourPushesApartAndStopsTheDrive) {
    struct Case {
        float distance;
        int touched;
    } cases[] = {{3, 1}, {3.999f, 1}, {4, 0}, {5, 0}};
    for (const Case& c : cases) {
        // Reset puts the tank back at the origin, so the other object's x is the whole distance
        // between the two.
        player->Reset(&ctx);
        // A 1 left by an earlier case would otherwise pass for a new contact.
        player->Bumped = 0;
        CObjectBase other;
        other.WorldMatrix._41 = c.distance;
        EXPECT_EQ(player->Collide(&other), c.touched) << c.distance;
        // The other object stands on the +x side, so the push is negative: at distance 3 it is -(4
        // - 3) = -1, which restores a gap of 4. At exactly 4 there is no contact.
        EXPECT_FLOAT_EQ(player->PushMatrix._41, c.touched ? -(4 - c.distance) : 0) << c.distance;
        EXPECT_EQ(player->Bumped, c.touched) << c.distance;
    }
    CObjectBase wreck;
    wreck.Destroyed = 1;
    EXPECT_EQ(player->Collide(&wreck), 0);
    // The tank is at distance 0 from itself, so it has to be left out explicitly or it would
    // always be in contact.
    EXPECT_EQ(player->Collide(player), 0);

    // A bumped tank loses both speeds in its next drive step, before it moves.
    player->Reset(&ctx);
    Press(KEY_W);
    Run(50);
    CObjectBase other;
    other.WorldMatrix = player->WorldMatrix;
    other.WorldMatrix._43 += 3;
    player->Collide(&other);
    float z = player->Action->WorldMatrix._43;
    Run(1);
    EXPECT_EQ(player->Action->ForwardSpeed, 0);
    EXPECT_EQ(player->Speed, 0);
    EXPECT_EQ(player->Bumped, 0);
    EXPECT_EQ(player->Action->WorldMatrix._43, z);
    // The push of 4 - 3 = 1 shows in the tank's own matrix only; the action's matrix keeps its z.
    EXPECT_NEAR(player->WorldMatrix._43, z - 1, 1e-5f);
}

// '1' and '3' go down lowest first, '4' and '1' highest first, so the order of pressing cannot be
// what decides. The last case holds no key and expects the escort order of the case before it to
// stand.
TEST_F(PlayerTest, TheHighestHeldOrderKeyWins) {
    struct Case {
        std::vector<int> keys;
        int order;
    } cases[] = {{{'2'}, ORDER_HOLD}, {{'1', '3'}, ORDER_ROAM}, {{'4', '1'}, ORDER_ESCORT}, {{}, ORDER_ESCORT}};
    for (const Case& c : cases) {
        for (int key : c.keys) Press(key);
        Run(1);
        for (int key : c.keys) Lift(key);
        EXPECT_EQ(g_SupportOrder, c.order);
    }
}

// A hit costs 10 of the 100 points, so nine leave 10 and the tenth leaves 0. The update uses up
// HIT_TAKEN, which is why it is set again for each hit.
TEST_F(PlayerTest, TenHitsSetTheTankBurningAndItStopsObeying) {
    for (int hit = 1; hit <= 9; ++hit) {
        player->HitState = HIT_TAKEN;
        Run(1);
        EXPECT_EQ(player->HitState, HIT_NONE);
    }
    EXPECT_EQ(player->HitPoints, 10);
    player->HitState = HIT_TAKEN;
    Run(1);
    EXPECT_EQ(player->HitPoints, 0);
    EXPECT_EQ(player->HitState, HIT_BURNING);
    EXPECT_EQ(player->Destroyed, 1);

    const D3DXMATRIX turret = player->Top->WorldMatrix;
    const std::size_t objects = g_ObjectList.size();
    Press(KEY_W);
    // A working tank fires on its first update with this button held, so an unchanged object count
    // shows that the button is ignored.
    Press(VK_LBUTTON);
    player->AimYaw = 120;
    Run(100);
    EXPECT_EQ(player->Speed, 0);
    EXPECT_EQ(player->Action->Speed, 0);
    EXPECT_EQ(g_ObjectList.size(), objects);
    EXPECT_EQ(player->Top->WorldMatrix, turret);
    EXPECT_EQ(player->HitState, HIT_BURNING);
}

TEST_F(PlayerTest, TrackScrollFollowsTheSpeedPerDrawnFrame) {
    struct Case {
        float speed;
        float start;
        // A draw moves the scroll by 0.3 times the speed: 0.5 + 0.048 = 0.548. Past an end it
        // restarts at the other and drops the remainder: 0.99 + 0.048 = 1.038 gives 0, and 0.01 -
        // 0.048 = -0.038 gives 1.
        float expected;
    } cases[] = {{0.16f, 0.5f, 0.548f}, {-0.16f, 0.5f, 0.452f}, {0, 0.5f, 0.5f}, {0.16f, 0.99f, 0}, {-0.16f, 0.01f, 1}};
    for (const Case& c : cases) {
        player->Speed = c.speed;
        player->TrackScroll = c.start;
        player->Draw(&ctx);
        EXPECT_NEAR(player->TrackScroll, c.expected, 1e-6f) << c.speed << " from " << c.start;
    }
}

// Forwards everything to a null device and notes whether lighting was on for each mesh draw.
class CLightingProbe : public IDirect3DDevice9 {
public:
    // The inner device is only borrowed: it has to outlive the probe.
    explicit CLightingProbe(IDirect3DDevice9* inner) : inner_(inner) {}
    HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override { return inner_->SetRenderState(s, v); }
    HRESULT GetRenderState(D3DRENDERSTATETYPE s, DWORD* v) override { return inner_->GetRenderState(s, v); }
    HRESULT SetTextureStageState(DWORD st, D3DTEXTURESTAGESTATETYPE t, DWORD v) override {
        return inner_->SetTextureStageState(st, t, v);
    }
    HRESULT SetSamplerState(DWORD s, D3DSAMPLERSTATETYPE t, DWORD v) override {
        return inner_->SetSamplerState(s, t, v);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE s, const D3DMATRIX* m) override { return inner_->SetTransform(s, m); }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE s, D3DMATRIX* m) override { return inner_->GetTransform(s, m); }
    HRESULT SetLight(DWORD i, const D3DLIGHT9* l) override { return inner_->SetLight(i, l); }
    HRESULT LightEnable(DWORD i, BOOL e) override { return inner_->LightEnable(i, e); }
    HRESULT SetMaterial(const D3DMATERIAL9* m) override { return inner_->SetMaterial(m); }
    HRESULT SetTexture(DWORD s, IDirect3DTexture9* t) override { return inner_->SetTexture(s, t); }
    HRESULT SetFVF(DWORD f) override { return inner_->SetFVF(f); }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE t, UINT n, const void* v, UINT s) override {
        return inner_->DrawPrimitiveUP(t, n, v, s);
    }
    HRESULT Clear(DWORD n, const void* r, DWORD f, D3DCOLOR c, float z, DWORD s) override {
        return inner_->Clear(n, r, f, c, z, s);
    }
    HRESULT BeginScene() override { return inner_->BeginScene(); }
    HRESULT EndScene() override { return inner_->EndScene(); }
    HRESULT Present(const RECT* s, const RECT* d, HWND w, const void* r) override { return inner_->Present(s, d, w, r); }
    HRESULT Reset(D3DPRESENT_PARAMETERS* p) override { return inner_->Reset(p); }
    void DrawGeometry(MeshGeometry& g, UINT first, UINT count) override {
        // Set beforehand, so that a read which stores nothing counts the draw as unlit.
        DWORD lighting = FALSE;
        inner_->GetRenderState(D3DRS_LIGHTING, &lighting);
        litDraws += lighting == TRUE ? 1 : 0;
        ++draws;
        inner_->DrawGeometry(g, first, count);
    }
    void ForgetGeometry(MeshGeometry& g) override { inner_->ForgetGeometry(g); }
    D3DDeviceCounters FrameCounters() const override { return inner_->FrameCounters(); }
    bool ReadBackBuffer(std::vector<std::uint32_t>& argb) override { return inner_->ReadBackBuffer(argb); }

    int draws = 0;
    int litDraws = 0;

private:
    IDirect3DDevice9* inner_;
};

// Drawn before the scene that lights its meshes, the tank still draws lit, and leaves the scene's
// lighting as it found it.
TEST(PlayerDrawTest, TheTankDrawsLitWhateverTheSceneLeft) {
    ReleaseAllMeshes();  // the models must be loaded through the probe
    CLightingProbe probe(SharedNullDevice());
    CRenderContext ctx;
    ctx.Device = &probe;
    {
        // The inner block ends the tank's life before the meshes are released and the probe goes
        // away.
        CPlayer player;
        player.Init(&ctx);
        for (DWORD before : {FALSE, TRUE}) {
            probe.SetRenderState(D3DRS_LIGHTING, before);
            probe.draws = probe.litDraws = 0;
            player.Draw(&ctx);
            // Without any draw the next check would compare 0 with 0 and pass.
            EXPECT_GT(probe.draws, 0) << "the tank models did not load";
            EXPECT_EQ(probe.litDraws, probe.draws);
            // 2 is neither FALSE nor TRUE, so a read that stores nothing fails the comparison.
            DWORD after = 2;
            probe.GetRenderState(D3DRS_LIGHTING, &after);
            EXPECT_EQ(after, before);
        }
    }
    // The probe dies with this test, so meshes loaded through it must not stay cached for later
    // ones.
    ReleaseAllMeshes();
}

TEST_F(PlayerTest, TheIntroDrivesStraightAheadAtTopSpeed) {
    const float startZ = player->Action->WorldMatrix._43;
    // No key is held and no ordinary update runs: UpdateTransform alone moves the tank, 10 × 0.16
    // = 1.6.
    for (int frame = 0; frame < 10; ++frame) player->UpdateTransform();
    EXPECT_FLOAT_EQ(player->Speed, 0.16f);
    EXPECT_NEAR(player->WorldMatrix._43, startZ + 1.6f, 1e-4f);
    EXPECT_EQ(player->WorldMatrix._41, 0);
    EXPECT_EQ(player->Top->WorldMatrix._31, 0);
}

TEST_F(PlayerTest, ResetStandsTheTankAtTheOriginWholeAndStraight) {
    Press(KEY_W);
    Press(KEY_D);
    player->AimYaw = 40;
    player->AimPitch = -10;
    player->HitState = HIT_TAKEN;
    // The first update takes the hit and leaves 90 points, so the 100 expected below has to come
    // from Reset.
    Run(120);
    player->Reset(&ctx);

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // Right after a reset the two matrices disagree on purpose: the tank's own is at the origin,
    // while the action's already holds the starting place of the next battle.
    EXPECT_EQ(player->WorldMatrix, identity);
    EXPECT_EQ(player->Top->WorldMatrix, identity);
    D3DXMATRIX barrel;
    D3DXMatrixTranslation(&barrel, 0, 0.84f, 0);
    EXPECT_EQ(player->Mazle->WorldMatrix, barrel);
    EXPECT_EQ(player->HitPoints, 100);
    EXPECT_EQ(player->HitState, HIT_NONE);
    EXPECT_EQ(player->TrackScroll, 0);
    // Ready for the next battle: x 0, z −210, heading 0, the first drive step starting silent.
    EXPECT_EQ(player->Action->WorldMatrix._41, 0);
    EXPECT_EQ(player->Action->WorldMatrix._43, -210);
    EXPECT_EQ(player->Action->DriveHeading, 0);
    EXPECT_EQ(player->Action->EngineLoad, 10000);
}

}  // namespace
