// The player's tank as g_ObjectList[0] on the null device, reset to the start of a battle, with the
// keys and buttons of the input layer under the test's control. Objects the test adds to the list
// (shells the tank fires, other tanks) are deleted afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/render_context.h"
#include "app/save_file.h"
#include "battle/player.h"
#include "battle/player_action.h"
#include "engine/object_list.h"
#include "platform/graphics/device.h"
#include "platform/window/input.h"
#include "tests/shared_device.h"

class PlayerFixture : public testing::Test {
protected:
    void SetUp() override {
        InputReset();
        g_ObjectList.clear();
        for (int i = 0; i < 3; ++i) g_WeaponLevel[i] = 1;
        ctx.Device = SharedNullDevice();
        player = new CPlayer();
        AddObject(player);
        player->Init(&ctx);
        player->Reset(&ctx);
    }
    void TearDown() override {
        for (CObjectBase* object : g_ObjectList) delete object;
        g_ObjectList.clear();
        InputReset();
    }

    void Press(int vk) { InputKeyEvent(vk, true); }
    void Lift(int vk) { InputKeyEvent(vk, false); }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) player->Update(&ctx);
    }

    CRenderContext ctx;
    CPlayer* player = nullptr;
};
