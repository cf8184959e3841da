// The battle HUD on the null device: the status bars, the compass strip, the radar's blips and sweep,
// the hit and damage marks, the pieces each view draws in their order, and a load and release that
// leave nothing behind. Screen positions are read off the sprite transforms the device recorded: a
// piece drawn about its centre has that centre at the transform's translation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object_list.h"
#include "engine/progress.h"
#include "hud/battle_hud.h"
#include "hud/damage_mark.h"
#include "hud/gun_sight.h"
#include "hud/hit_mark.h"
#include "hud/interface.h"
#include "hud/radar.h"
#include "platform/graphics/device.h"
#include "platform/base/live_resources.h"

namespace {

// Checks the battle HUD by changing game state, running its update or draw calls, and reading back
// either the HUD's global objects or the draws a null device recorded. The fixture gives each test
// a device, a player at the origin and a loaded HUD, then takes them down again. State flows from
// the object list and the hit list through UpdateHud, Track or Tick into bar rectangles, angles
// and opacities, which the draw calls turn into sprite transforms. The HUD pieces and the object
// list are globals shared by the tests, so whatever a test leaves in them must be reset. Reading
// the draw records also empties them.
struct ScreenPoint {
    float x, y;
};

// The HUD is loaded after the player is listed and released before the objects are deleted. A test
// may add objects freely, because whatever is still in g_ObjectList at the end is deleted by
// TearDown.
class HudTest : public testing::Test {
protected:
    void SetUp() override {
        device = CreateNullDevice();
        ctx.Device = device;
        // Set again for each test because the level is a global and the reload test raises it to
        // 9. Left at 9, the 348-update timings of level 1 would no longer hold.
        g_WeaponLevel[1] = 1;
        player = Add(KIND_PLAYER, 0, 0, 0);
        player->HitPoints = 100;
        LoadBattleHud(&ctx);
        // Throws away whatever was recorded up to here, so that a test's first read holds only its
        // own draws.
        TakeNullDrawRecords(device);
    }
    void TearDown() override {
        ReleaseBattleHud();
        // The list holds bare pointers, so it is cleared straight after the deletes. Otherwise the
        // next test would start with dangling entries ahead of its own player.
        for (CObjectBase* object : g_ObjectList) delete object;
        g_ObjectList.clear();
        // Mark opacities outlive a test because the marks are globals. A damage mark left above
        // zero would be drawn in a later test as soon as an enemy took its slot.
        g_HitMark.Alpha = 0;
        for (std::int32_t& alpha : g_DamageMark.MarkAlpha) alpha = 0;
        // The device goes last, once the HUD has released the textures and sprites that were made
        // on it.
        device->Release();
    }

    // The caller may use the returned pointer, but the object belongs to the list. A test that
    // deletes one early must also take it off the list, or TearDown deletes it a second time.
    CObjectBase* Add(int kind, float x, float y, float z) {
        CObjectBase* object = new CObjectBase();
        object->Kind = kind;
        object->WorldMatrix._41 = x;
        object->WorldMatrix._42 = y;
        object->WorldMatrix._43 = z;
        AddObject(object);
        return object;
    }

    // Centres of the sprites drawn with `texture` since the last call.
    std::vector<ScreenPoint> DrawnWith(const IDirect3DTexture9* texture) {
        std::vector<ScreenPoint> points;
        // Taking the records empties the device's list, including those of other textures. To look
        // at two textures from one drawing pass, take the records once and filter them, since a
        // second call would find nothing.
        for (const NullDrawRecord& record : TakeNullDrawRecords(device))
            if (record.source == NullDrawRecord::SPRITE && record.texture == texture)
                points.push_back({record.world._41, record.world._42});
        // The result is in drawing order, and is empty when the texture was not drawn.
        return points;
    }

    // The textures of every sprite drawn since the last call, in order.
    std::vector<const IDirect3DTexture9*> DrawnTextures() {
        std::vector<const IDirect3DTexture9*> textures;
        for (const NullDrawRecord& record : TakeNullDrawRecords(device))
            if (record.source == NullDrawRecord::SPRITE) textures.push_back(record.texture);
        return textures;
    }

    IDirect3DDevice9* device = nullptr;
    CRenderContext ctx;
    CObjectBase* player = nullptr;
};

TEST_F(HudTest, TheHitPointBarIsTruncatedInSinglePrecision) {
    // The full bar is 190 - 38 = 152 pixels wide, and the right edge is 38 plus that width times
    // the share of 100 hit points left. At 90 this is 38 + 136.8 = 174.8, which must give 174,
    // where rounding would give 175. At 0 the right edge meets the left one and the bar is empty.
    const struct {
        int hitPoints;
        LONG right;
    } cases[] = {{100, 190}, {90, 174}, {50, 114}, {10, 53}, {0, 38}};
    for (const auto& c : cases) {
        player->HitPoints = c.hitPoints;
        UpdateHud(0, 0, {});
        EXPECT_EQ(g_Interface.HitPointBar.right, c.right) << c.hitPoints << " hit points";
        EXPECT_EQ(g_Interface.HitPointBar.left, 38);
        EXPECT_EQ(g_Interface.HitPointBar.top, 72);
        EXPECT_EQ(g_Interface.HitPointBar.bottom, 94);
    }
}

TEST_F(HudTest, TheReloadBarFillsAsTheTimerRunsDownAndStaysFullOnceItIsOut) {
    // Reload level 1: the gun gets 348 updates when it fires.
    const struct {
        // The filled share is the part of the reload time already over. With 1 of 348 updates
        // left, the edge is 38 + 152 × 347 / 348 = 189.56, cut to 189, so the bar looks full only
        // when the timer is out. The negative timers check that the bar stops at 190 however far
        // the timer runs below zero.
        int timer;
        LONG right;
    } cases[] = {{348, 38}, {174, 114}, {1, 189}, {0, 190}, {-1, 190}, {-5000, 190}};
    for (const auto& c : cases) {
        player->ReloadTimer = c.timer;
        UpdateHud(0, 0, {});
        EXPECT_EQ(g_Interface.ReloadBar.right, c.right) << "timer " << c.timer;
    }
    g_WeaponLevel[1] = 9;  // 332 updates
    player->ReloadTimer = 166;
    UpdateHud(0, 0, {});
    // Half of 332 gives the same edge as half of 348 did, 38 + 76 = 114, so the bar is measured
    // against the current level's reload time and not a fixed one.
    EXPECT_EQ(g_Interface.ReloadBar.right, 114);
}

TEST_F(HudTest, TheCompassStripFollowsTheAimYawInWholeDegrees) {
    // The window on the strip is 360 wide and moves two pixels per whole degree from 180. A yaw of
    // 45.9 is cut to 45 and gives 180 + 90 = 270, and 359.7 gives 180 + 718 = 898. Top and bottom
    // never move.
    const struct {
        float aimYaw;
        RECT rect;
    } cases[] = {{0, {180, 101, 540, 174}},
                 {45.0f, {270, 101, 630, 174}},
                 {45.9f, {270, 101, 630, 174}},
                 {359.7f, {898, 101, 1258, 174}}};
    for (const auto& c : cases) {
        UpdateHud(c.aimYaw, 0, {});
        const RECT& r = g_CompassStrip.SourceRect;
        EXPECT_EQ(r.left, c.rect.left) << c.aimYaw;
        EXPECT_EQ(r.top, c.rect.top) << c.aimYaw;
        EXPECT_EQ(r.right, c.rect.right) << c.aimYaw;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.aimYaw;
    }
    // The strip is drawn about its own centre, at (320, 100).
    DrawCompass();
    std::vector<ScreenPoint> drawn = DrawnWith(g_CompassStrip.Texture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 320);
    EXPECT_EQ(drawn[0].y, 100);
}

TEST_F(HudTest, BlipsStandWhereTheEnemyIsSeenFromTheAimAndOnlyWithinRange) {
    // The radar's centre is (75, 415) and a distance is drawn at a fifth of its length, so 150
    // ahead lands 30 pixels higher, at y 385. Turning the aim 90 to the left moves the same enemy
    // to the right side, at x 105. The range is exclusive: 299.9 shows and exactly 300 does not.
    // An enemy that was just hit still shows, while a burning or finished one does not.
    const struct {
        const char* what;
        float x, z;      // the enemy, the player at the origin
        float aimYaw;    // the player's
        int hitState;
        bool shown;
        float blipX, blipY;
        float turn;      // degrees the blip picture is turned
    } cases[] = {
        {"150 ahead", 0, 150, 0, HIT_NONE, true, 75, 385, 0},
        {"aim 90 to the left of it", 0, 150, -90, HIT_NONE, true, 105, 415, 90},
        {"150 behind", 0, -150, 0, HIT_NONE, true, 75, 445, 180},
        {"just hit", 150, 0, 90, HIT_TAKEN, true, 75, 385, 0},
        {"exactly 300 away", 0, 300, 0, HIT_NONE, false, 0, 0, 0},
        {"299.9 away", 0, 299.9f, 0, HIT_NONE, true, 75, 415 - 59.98f, 0},
        {"burning", 0, 150, 0, HIT_BURNING, false, 0, 0, 0},
        {"a finished wreck", 0, 150, 0, HIT_FINISHED, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CObjectBase* enemy = Add(KIND_ENEMY, c.x, 0, c.z);
        enemy->HitState = c.hitState;
        // Track takes the aim from the player object, so the yaw has to be set before it runs.
        // Draw then shows what Track worked out.
        player->AimYaw = c.aimYaw;
        g_Radar.Track();
        g_Radar.Draw(&ctx);
        // Whole records are kept here, unlike in DrawnWith, because the turn of the blip is read
        // from the rotation part of its matrix.
        std::vector<NullDrawRecord> blips;
        for (const NullDrawRecord& record : TakeNullDrawRecords(device))
            if (record.texture == g_Radar.BlipTexture) blips.push_back(record);
        ASSERT_EQ(blips.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(g_Radar.BlipDrawn[0], c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_NEAR(blips[0].world._41, c.blipX, 1e-3);
            EXPECT_NEAR(blips[0].world._42, c.blipY, 1e-3);
            const float turn = std::atan2(blips[0].world._12, blips[0].world._11) * 57.295776f;
            // The remainder compares angles around the circle. For the enemy behind, atan2 may
            // give -180 where 180 is expected, and the difference of -360 comes out as 0.
            EXPECT_NEAR(std::remainder(turn - c.turn, 360.0f), 0, 1e-3);
        }
        // The enemy was added last, so pop_back removes its entry and the next case's enemy gets
        // slot 0 again. If an assertion leaves the loop early, the enemy is still listed and
        // TearDown deletes it.
        delete enemy;
        g_ObjectList.pop_back();
    }
}

TEST_F(HudTest, SupportTanksNeverShowAndOnlySixEnemiesHaveASlot) {
    Add(KIND_SUPPORT, 0, 0, 20);
    // All seven enemies are well within range, the farthest at (60, 100) being about 117 away, so
    // only the slot limit can hide one. The support tank is listed ahead of them and is nearer
    // still, so it would show up as an extra blip or use up a slot if it were counted.
    for (int i = 0; i < 7; ++i) Add(KIND_ENEMY, static_cast<float>(10 * i), 0, 100);
    g_Radar.Track();
    g_Radar.Draw(&ctx);
    std::vector<ScreenPoint> blips = DrawnWith(g_Radar.BlipTexture);
    ASSERT_EQ(blips.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_LT(blips[i].y, 415) << "an enemy ahead, slot " << i;
}

TEST_F(HudTest, TheSweepTurnsADegreePerDrawAndPassesTheTopTwiceInARowOncePerTurn) {
    // The angle is not reset between tests, so it is put at a known start here.
    g_Radar.SweepAngle = 0;
    // Two full turns and the first frame of the third.
    const int frames = 2 * 361 + 1;
    std::vector<float> angles;
    for (int frame = 0; frame < frames; ++frame) {
        // Read before the draw, so angles[n] is the angle that draw n uses, and the first entry is
        // the starting 0.
        angles.push_back(g_Radar.SweepAngle);
        g_Radar.Draw(&ctx);
    }
    // The angle runs from 0 to 360 inclusive, which makes 361 draws per turn. Frame 360 has 360,
    // frame 361 has 0 again, and both point to the top. The exact comparison works because whole
    // numbers of this size are exact in a float.
    for (int frame = 0; frame < frames; ++frame)
        ASSERT_EQ(angles[frame], static_cast<float>(frame % 361)) << "frame " << frame;
    int topTwice = 0;
    for (std::size_t i = 1; i < angles.size(); ++i) topTwice += angles[i - 1] == 360 && angles[i] == 0;
    EXPECT_EQ(topTwice, 2);
}

TEST_F(HudTest, AHitByThePlayerRestartsTheHitMarkAtFullOpacityAndItFadesOnePerUpdate) {
    CObjectBase* enemy = Add(KIND_ENEMY, 0, 0, 50);
    CObjectBase* support = Add(KIND_SUPPORT, 0, 0, -10);
    // In a hit pair the shooter comes first and the target second. Neither pair may light the
    // mark: one is the player hitting a support tank, the other an enemy hitting the player.
    UpdateHud(0, 0, {{player, support}, {enemy, player}});
    EXPECT_EQ(g_HitMark.Alpha, 0) << "only the player's hits on enemies light it";
    UpdateHud(0, 0, {{player, enemy}});
    EXPECT_EQ(g_HitMark.Alpha, 254);
    // Nine updates without a hit take 254 down to 245, one step each.
    for (int i = 0; i < 9; ++i) UpdateHud(0, 0, {});
    EXPECT_EQ(g_HitMark.Alpha, 245);
    UpdateHud(0, 0, {{player, enemy}, {player, enemy}});
    EXPECT_EQ(g_HitMark.Alpha, 254) << "a second hit restarts it, never above full";
    // More updates than there are steps left, so this also checks that the opacity stops at 0 and
    // does not go negative.
    for (int i = 0; i < 300; ++i) UpdateHud(0, 0, {});
    EXPECT_EQ(g_HitMark.Alpha, 0);

    g_HitMark.Draw(&ctx);
    std::vector<ScreenPoint> drawn = DrawnWith(g_HitMark.Texture);
    ASSERT_EQ(drawn.size(), 1u) << "drawn even when faded out";
    EXPECT_EQ(drawn[0].x, 320);
    EXPECT_EQ(drawn[0].y, 240);
}

TEST_F(HudTest, ADamageMarkPointsTowardTheEnemyThatHitThePlayer) {
    const struct {
        const char* what;
        float x, z;
        float aimYaw;
        // The marks lie on a circle of radius 140 around the screen centre (320, 240). Straight
        // ahead is the top, 240 - 140 = 100, and right is 320 + 140 = 460. With the aim turned 90
        // to the right, an enemy ahead is on the left, at 320 - 140 = 180.
        float markX, markY;
    } cases[] = {
        {"ahead", 0, 100, 0, 320, 100},
        {"90 to the right", 100, 0, 0, 460, 240},
        {"behind", 0, -100, 0, 320, 380},
        {"ahead, aim turned 90 to the right", 0, 100, 90, 180, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CObjectBase* enemy = Add(KIND_ENEMY, c.x, 0, c.z);
        player->AimYaw = c.aimYaw;
        g_DamageMark.Tick({{enemy, player}});
        g_DamageMark.Draw(&ctx);
        std::vector<ScreenPoint> drawn = DrawnWith(g_DamageMark.Texture);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].x, c.markX, 1e-3);
        EXPECT_NEAR(drawn[0].y, c.markY, 1e-3);
        // The next case's enemy takes slot 0 as well. Clearing it here means that the mark seen
        // there can only come from that case's own hit, as Tick does not fade an old one.
        g_DamageMark.MarkAlpha[0] = 0;
        delete enemy;
        g_ObjectList.pop_back();
    }
}

TEST_F(HudTest, ADamageMarkFadesByFivePerDrawAndEnemiesBeyondTheSixthGetNone) {
    ShellHits hits;
    for (int i = 0; i < 7; ++i) hits.push_back({Add(KIND_ENEMY, 0, 0, 50), player});
    g_DamageMark.Tick(hits);
    g_DamageMark.Tick({});  // two updates per frame: the mark does not fade in Tick
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_DamageMark.MarkAlpha[i], 255);
    int draws = 0;
    // 255 / 5 = 51 draws. The mark is drawn before it fades, so the last of them still shows all
    // six marks at opacity 5 and leaves them at 0. The draw after the loop then shows none.
    for (; g_DamageMark.MarkAlpha[0] > 0; ++draws) {
        g_DamageMark.Draw(&ctx);
        ASSERT_EQ(DrawnWith(g_DamageMark.Texture).size(), 6u);
    }
    EXPECT_EQ(draws, 51);
    g_DamageMark.Draw(&ctx);
    EXPECT_TRUE(DrawnWith(g_DamageMark.Texture).empty());
}

TEST_F(HudTest, WithNoEnemyListedTheDamageMarksDrawNothing) {
    g_DamageMark.MarkAlpha[2] = 200;  // a mark of a list position that no enemy holds now
    g_DamageMark.Tick({});
    g_DamageMark.Draw(&ctx);
    EXPECT_TRUE(DrawnTextures().empty());
    // Drawing also leaves the opacity alone when no enemy holds the slot, since the fade would
    // have made it 195.
    EXPECT_EQ(g_DamageMark.MarkAlpha[2], 200);
}

TEST_F(HudTest, TheGunnerViewDrawsEveryPieceInOrderAndTheOutsideViewOnlyThePanelAndMarks) {
    // One enemy 100 ahead that hits the player supplies both the single blip and the single damage
    // mark in the expected lists. The hit mark needs no hit, as it is drawn even at opacity 0.
    UpdateHud(0, 0, {{Add(KIND_ENEMY, 0, 0, 100), player}});
    const std::vector<const IDirect3DTexture9*> panel = {g_Interface.BlackTexture, g_Interface.PanelTexture,
                                                         g_Interface.PanelTexture, g_Interface.PanelTexture};
    std::vector<const IDirect3DTexture9*> gunner = {g_TvFrame.Texture,     g_Reticle.Texture,
                                                    g_BarrelLine.Texture,  g_HullSymbol.Texture,
                                                    g_CompassStrip.Texture, g_Radar.RadarTexture,
                                                    g_Radar.SweepTexture,  g_Radar.BlipTexture,
                                                    g_HitMark.Texture};
    gunner.insert(gunner.end(), panel.begin(), panel.end());
    gunner.push_back(g_DamageMark.Texture);
    DrawBattleHud(&ctx, 0);
    EXPECT_EQ(DrawnTextures(), gunner);

    std::vector<const IDirect3DTexture9*> outside = panel;
    outside.push_back(g_DamageMark.Texture);
    const float sweep = g_Radar.SweepAngle;
    // The damage mark lost only 5 of its 255 in the first view, so it is still visible and
    // expected here too.
    DrawBattleHud(&ctx, 1);
    EXPECT_EQ(DrawnTextures(), outside);
    EXPECT_EQ(g_Radar.SweepAngle, sweep) << "the sweep stands still outside";
}

TEST_F(HudTest, ThePanelBarsAndSightPiecesStandWhereTheScreenLayoutPutsThem) {
    player->Heading = 90;
    // The first argument is the aim yaw and the second the hull's heading. The aim stays at 0, so
    // the hull symbol has to turn by the full 90.
    UpdateHud(0, player->Heading, {});
    g_Interface.Draw(&ctx);
    std::vector<NullDrawRecord> records = TakeNullDrawRecords(device);
    ASSERT_EQ(records.size(), 4u);
    // Backing: the black texel stretched to 200 × 80 at (430, 390).
    EXPECT_EQ(records[0].world._11, 200);
    EXPECT_EQ(records[0].world._22, 80);
    // These are top left corners, not centres. The last two draws start at x 468, which is the
    // panel's 430 plus the 38 where the bars begin in the panel picture.
    const ScreenPoint corners[] = {{430, 390}, {430, 400}, {468, 406}, {468, 441}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].world._41, corners[i].x) << "draw " << i;
        EXPECT_EQ(records[i].world._42, corners[i].y) << "draw " << i;
    }

    DrawBarrelLine();
    DrawHullSymbol();
    records = TakeNullDrawRecords(device);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[0].world._11, 0.9f, 1e-6) << "the barrel line stands upright";
    EXPECT_EQ(records[0].world._41, 400);
    EXPECT_EQ(records[0].world._42, 380);
    // A hull heading 90° more than the aim: a quarter turn clockwise, about (400, 400).
    EXPECT_NEAR(records[1].world._11, 0, 1e-6);
    // At a scale of 0.9, a turn of 90° gives 0.9 × cos 90° = 0 in the first matrix entry and 0.9 ×
    // sin 90° = 0.9 in the second. Checking both tells a clockwise turn from the opposite one,
    // which would give -0.9.
    EXPECT_NEAR(records[1].world._12, 0.9f, 1e-6);
    EXPECT_EQ(records[1].world._41, 400);
    EXPECT_EQ(records[1].world._42, 400);
}

TEST_F(HudTest, EveryBattleLoadsItsOwnPiecesAndTheReleaseGivesThemAllBack) {
    auto live = [] {
        const LiveResourceCounts counts = CountLiveResources();
        return std::pair{counts.textures, counts.sprites};
    };
    // SetUp has already loaded a HUD, which must go first so that the baseline counts none of its
    // textures or sprites.
    ReleaseBattleHud();
    ReleaseBattleHud();  // a second release finds nothing to free
    const auto before = live();
    // The second round shows that loading works again after a release, with the same counts and
    // nothing carried over.
    for (int battle = 0; battle < 2; ++battle) {
        LoadBattleHud(&ctx);
        const auto loaded = live();
        EXPECT_EQ(loaded.first - before.first, 12) << "textures, battle " << battle;
        EXPECT_EQ(loaded.second - before.second, 9) << "sprites, battle " << battle;
        // The sight sheet is loaded once per piece that shows a part of it.
        const IDirect3DTexture9* sheets[] = {g_Reticle.Texture, g_BarrelLine.Texture, g_HullSymbol.Texture,
                                             g_Radar.BlipTexture, g_CompassStrip.Texture, g_HitMark.Texture};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(sheets[i], nullptr);
            // Comparing with the earlier entries only covers each pair once. A shared texture
            // would turn up here as two equal pointers.
            for (int j = 0; j < i; ++j) EXPECT_NE(sheets[i], sheets[j]);
        }
        ReleaseBattleHud();
        EXPECT_EQ(live(), before) << "battle " << battle;
    }
    LoadBattleHud(&ctx);  // for TearDown
}

} // namespace
