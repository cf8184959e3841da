// The camera: mouse look through the virtual cursor (dead zone, yaw wrap, pitch limits), the view toggle
// and the zoom, the forced outside view of a burning tank, where the two battle views sit, and the
// intro's swing.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/camera.h"
#include "engine/object_list.h"
#include "platform/window/input.h"

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        InputReset();
        g_ObjectList = {&player};
        camera.ResetForBattle();
        camera.StartGunnerView();
    }
    void TearDown() override {
        g_ObjectList.clear();
        InputReset();
    }
    // One battle frame with the mouse moved by (dx, dy) since the last one.
    void Frame(int dx = 0, int dy = 0) {
        InputMouseMotion(dx, dy);
        camera.UpdateMouseLook();
        camera.UpdateBattleView(&player);
    }
    void Tap(int vk) {
        InputKeyEvent(vk, true);
        Frame();
        InputKeyEvent(vk, false);
        Frame();
    }

    CCamera camera;
    CObjectBase player;
};

TEST_F(CameraTest, MouseLookIgnoresJitterWrapsYawByAWholeTurnAndLimitsPitch) {
    struct Case {
        float yaw, pitch;
        int dx, dy;
        float yawAfter, pitchAfter;
    } cases[] = {
        {100, -5, 1, -1, 100, -5},     // a pixel of jitter is ignored
        {100, -5, 8, -4, 102, -6},     // a quarter degree per pixel
        {358.5f, -5, 8, 0, 0.5f, -5},  // past 360 the yaw comes round by a whole turn
        {359.5f, -5, 0, 0, 359.5f, -5},  // between 359 and 360 it stays
        {0.25f, -5, -4, 0, 359.25f, -5},  // below 0 likewise
        {0, -5, -80, 0, 340, -5},      // and no movement is lost at the wrap
        {359, -5, 80, 0, 19, -5},
        {10, -14, 0, -20, 10, -15},    // the view rises no higher than 15°
        {10, -1, 0, 20, 10, 0},        // and looks no lower than level
    };
    for (const Case& c : cases) {
        g_CameraYaw = c.yaw;
        g_CameraPitch = c.pitch;
        Frame(c.dx, c.dy);
        EXPECT_FLOAT_EQ(g_CameraYaw, c.yawAfter) << c.yaw << " by " << c.dx;
        EXPECT_FLOAT_EQ(g_CameraPitch, c.pitchAfter) << c.pitch << " by " << c.dy;
        EXPECT_FLOAT_EQ(g_ViewPitch, c.pitchAfter);
        // The cursor goes back to its anchor every frame.
        POINT p{};
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 520);
        EXPECT_EQ(p.y, 240);
    }
}

// A flick of the mouse in one slow frame may carry the view round several turns: it still lands in
// [0, 360), where the compass strip has a place for it.
TEST_F(CameraTest, AMoveOfManyTurnsInOneFrameStillWrapsTheYawIntoOneTurn) {
    struct Case {
        float yaw;
        int dx;
        float yawAfter;
    } cases[] = {
        {100, 1440, 100},   // exactly one turn
        {100, 1480, 110},   // a turn and ten degrees
        {10, -3240, 280},   // two turns and ninety degrees back
        {10, -2920, 0},     // onto two turns back exactly
        {30, 1 << 30, -1},  // as far as the cursor goes, either way: only the range is known
        {30, -(1 << 30), -1},
    };
    for (const Case& c : cases) {
        g_CameraYaw = c.yaw;
        Frame(c.dx, 0);
        EXPECT_GE(g_CameraYaw, 0) << c.yaw << " by " << c.dx;
        EXPECT_LT(g_CameraYaw, 360) << c.yaw << " by " << c.dx;
        if (c.yawAfter >= 0) {
            EXPECT_EQ(g_CameraYaw, c.yawAfter) << c.yaw << " by " << c.dx;
        }
    }
}

TEST_F(CameraTest, HTogglesOncePerPressAndZoomWorksOnlyFromTheGunnersSeat) {
    InputKeyEvent('H', true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(camera.OutsideView, 1);
    InputKeyEvent('H', false);
    Frame();
    Tap('H');
    EXPECT_EQ(camera.OutsideView, 0);

    Tap(VK_RBUTTON);
    EXPECT_EQ(camera.Fov, 25);
    InputKeyEvent(VK_RBUTTON, true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(camera.Fov, 60);
    InputKeyEvent(VK_RBUTTON, false);
    Frame();

    // Going outside while zoomed drops the zoom; outside a press only ever gives 60.
    Tap(VK_RBUTTON);
    EXPECT_EQ(camera.Fov, 25);
    Tap('H');
    EXPECT_EQ(camera.Fov, 60);
    Tap(VK_RBUTTON);
    EXPECT_EQ(camera.Fov, 60);
}

TEST_F(CameraTest, ABurningTankForcesTheOutsideView) {
    player.HitState = HIT_BURNING;
    Frame();
    EXPECT_EQ(camera.OutsideView, 1);
    Tap('H');
    EXPECT_EQ(camera.OutsideView, 1);
    EXPECT_EQ(g_ViewPitch, 0);
}

TEST_F(CameraTest, TheGunnerSitsOnTheTurretAndTheOutsideViewBehindAndAbove) {
    player.WorldMatrix._41 = 10;
    player.WorldMatrix._42 = 2;
    player.WorldMatrix._43 = 30;
    player.Heading = 40;
    g_CameraYaw = 90;  // looking along +x, whatever the hull's heading
    Frame();
    EXPECT_NEAR(camera.WorldMatrix._41, 10 + 1.4, 1e-4);
    EXPECT_NEAR(camera.WorldMatrix._42, 2 + 1.04, 1e-4);
    EXPECT_NEAR(camera.WorldMatrix._43, 30 + 0.3, 1e-4);
    EXPECT_NEAR(camera.WorldMatrix._31, 1, 1e-5);

    Tap('H');
    EXPECT_NEAR(camera.WorldMatrix._41, 10 - 6, 1e-4);
    EXPECT_NEAR(camera.WorldMatrix._42, 2 + 2, 1e-4);
    EXPECT_NEAR(camera.WorldMatrix._43, 30, 1e-4);
}

// The garage's model leaves out the faces that no point of this circle sees: a camera that left it
// would look into walls without backs.
TEST(CameraGarageTest, TheOrbitCircles5Point88OffTheAxisAnd2Point56Up) {
    CCamera camera;
    for (int frame = 0; frame < 3600; ++frame) {
        camera.UpdateMenuOrbit();
        if (frame % 300 != 0) continue;
        const float x = camera.WorldMatrix._41, y = camera.WorldMatrix._42, z = camera.WorldMatrix._43;
        EXPECT_NEAR(std::sqrt(x * x + z * z), 5.88f, 0.01f) << frame;
        EXPECT_NEAR(y, 2.56f, 0.01f) << frame;
    }
}

TEST(CameraIntroTest, TheSwingTurnsAboutOneHundredEightySevenDegreesAfterAPause) {
    CCamera camera;
    CObjectBase player;
    camera.ResetForBattle();
    for (int frame = 1; frame <= 149; ++frame) camera.UpdateIntroView(&player);
    EXPECT_EQ(g_CameraYaw, 170);
    int swinging = 0;
    while (camera.IntroSwing > 0) {
        camera.UpdateIntroView(&player);
        ++swinging;
    }
    EXPECT_EQ(swinging, 354);
    EXPECT_NEAR(g_CameraYaw, 170 + 187.089f, 0.05f);
    EXPECT_NEAR(g_CameraPitch, 0.15f * 354, 0.01f);
}

}  // namespace
