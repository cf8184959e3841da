// A battlefield for the AI tests: g_ObjectList filled with stand-in tanks (plain objects of the right
// kind, placed by their WorldMatrix), the null device in g_RenderContext for the shells the tanks fire,
// and the generator back at its start. Everything put into the list is deleted with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render_context.h"
#include "engine/game_rand.h"
#include "engine/mesh_cache.h"
#include "engine/object_list.h"
#include "platform/graphics/device.h"

class CBattlefieldFixture : public testing::Test {
protected:
    void SetUp() override {
        ClearList();
        device = CreateNullDevice();
        g_RenderContext.Device = device;
        GameRandRestart();
    }
    void TearDown() override {
        ClearList();
        ReleaseAllMeshes(); // the cache would keep meshes of a device that is gone
        g_RenderContext.Device = nullptr;
        device->Release();
    }

    static void ClearList() {
        for (CObjectBase* object : g_ObjectList) delete object;
        g_ObjectList.clear();
    }

    // A plain object of `kind` at (x, y, z), appended to the list.
    static CObjectBase* Standing(int kind, float x, float y, float z) {
        CObjectBase* object = new CObjectBase();
        object->Kind = kind;
        D3DXMatrixTranslation(&object->WorldMatrix, x, y, z);
        AddObject(object);
        return object;
    }

    // The player at `player` and three support tanks far away in a row behind it.
    static void StandingFriends(D3DXVECTOR3 player) {
        Standing(KIND_PLAYER, player.x, player.y, player.z);
        for (int i = 1; i <= 3; ++i) Standing(KIND_SUPPORT, 250.0f + 10.0f * static_cast<float>(i), 0, -280);
    }

    IDirect3DDevice9* device = nullptr;
};

// The yaw in degrees of a rotation about y.
inline float YawDegrees(const D3DXMATRIX& m) {
    return std::atan2(m._31, m._11) * 57.295776f;
}
