// What the battle benchmarks share: a battle armed on a null device with the player's tank and the three
// support tanks made unbreakable (the support tanks side by side 25 ahead of the player, under the order
// given), shells launched from a tank's position, and one running battle frame as the frame loop runs it.
#pragma once

#include <cstdint>

#include "ai/suport.h"
#include "ai/suport_ai.h"
#include "battle/battle.h"
#include "battle/bullet.h"
#include "battle/camera.h"
#include "battle/player.h"
#include "battle/support_order.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "platform/graphics/device.h"

constexpr std::int32_t UNBREAKABLE = 1000000000;

inline void CreateUnbreakableFriends(std::int32_t order) {
    CPlayer* player = new CPlayer();
    AddObject(player);
    player->Init(&g_RenderContext);
    player->HitPoints = UNBREAKABLE;
    for (int i = 1; i <= 3; ++i) {
        CSuport* support = new CSuport();
        AddObject(support);
        support->ListIndex = i;
        support->Init(&g_RenderContext);
        support->HitPoints = UNBREAKABLE;
        D3DXMatrixTranslation(&support->AI->WorldMatrix, 12.0f * static_cast<float>(i - 2), 0, -225);
    }
    g_SupportOrder = order;
}

// The null device, the friends, and a new mission's Init (its six enemies included), still at PHASE_START.
inline void ArmBattle(std::int32_t order) {
    g_RenderContext.Device = CreateNullDevice();
    CreateUnbreakableFriends(order);
    g_Battle.BattlePhase = PHASE_START;
    g_Battle.Init(&g_RenderContext);
}

// A shell a metre and a half above `owner`, turned by `yaw` and dipped by `dip` (radians), in the list.
inline void LaunchShell(CObjectBase* owner, float yaw, float dip) {
    CBullet* shell = new CBullet();
    shell->Owner = owner;
    shell->Init(&g_RenderContext);
    D3DXMATRIX turn, tilt, place;
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMatrixRotationX(&tilt, dip);
    const D3DXMATRIX& at = owner->WorldMatrix;
    D3DXMatrixTranslation(&place, at._41, at._42 + 1.5f, at._43);
    shell->WorldMatrix = tilt * turn * place;
    AddObject(shell);
}

inline void SetCamera(CRenderContext* ctx) {
    D3DXMatrixPerspectiveFovLH(&ctx->ProjMatrix, 60 * 0.017453292f, 4.0f / 3.0f, 0.2f, 2000);
    ctx->Device->SetTransform(D3DTS_PROJECTION, &ctx->ProjMatrix);
    ctx->CameraMatrix = g_Camera.WorldMatrix;
    D3DXMatrixInverse(&ctx->ViewMatrix, nullptr, &ctx->CameraMatrix);
    ctx->Device->SetTransform(D3DTS_VIEW, &ctx->ViewMatrix);
}

// What the frame loop does for a running battle frame.
inline void BattleFrame(CRenderContext* ctx) {
    CObjectBase* player = g_ObjectList[0];
    UpdateBattle();
    player->SetAim(g_CameraPitch, g_CameraYaw);
    g_Battle.PlayerAimPitch = player->AimPitch;
    g_Battle.PlayerAimYaw = player->AimYaw;
    g_Battle.PlayerHeading = player->Heading;
    UpdateBattle();
    g_Camera.UpdateBattleView(player);
    g_Battle.OutsideView = g_Camera.OutsideView;
    SetCamera(ctx);
    ctx->Device->BeginScene();
    ctx->Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
    player->Draw(ctx);
    g_Battle.Draw(ctx);
    ctx->Device->EndScene();
    ctx->Device->Present(nullptr, nullptr, nullptr, nullptr);
}
