// The base of every game object (tanks and their parts, shells, drivers, terrain, sky, camera, effects,
// HUD pieces, the battle and the garage menus): one block of state that the battle reads on any object
// without knowing its class, and one set of virtual operations whose base versions do little or nothing.
//
// Objects start zero-filled (every member value-initialised) and the base constructor sets the world and
// part matrices to identity. The base holds no references it releases: a mesh belongs to the mesh cache.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/base/d3dx_math.h"
#include "platform/base/win_types.h"

struct CMeshData;

enum Kind : std::int32_t {
    KIND_PLAYER = 0,
    KIND_SUPPORT = 1,
    KIND_ENEMY = 2,
    KIND_SHELL = 3,
};

enum HitState : std::int32_t {
    HIT_NONE = 0,      // fighting (a shell: flying)
    HIT_TAKEN = 1,     // hit since its last update, damage not yet applied (a shell: exploding)
    HIT_BURNING = 2,   // destroyed and burning
    HIT_FINISHED = 3,  // an enemy wreck (or a shell) that is done
};

// A ground probe of a tank: its offset turned into world orientation, and the world point it stands for.
struct CGroundProbe {
    D3DXVECTOR3 Offset;
    D3DXVECTOR3 Point;
};

class CObjectBase {
public:
    CObjectBase();
    virtual ~CObjectBase() = default;

    virtual void SetMesh(CMeshData* mesh);
    virtual void Init(CRenderContext* ctx);
    virtual void Update(CRenderContext* ctx);
    virtual void UpdateTransform();
    virtual void DrawPart(CRenderContext* ctx, int index);
    virtual void Draw(CRenderContext* ctx);
    virtual void DrawEffects(CRenderContext* ctx);
    virtual void PrepareBattle();
    // Distance along dir to the nearest hit of the mesh in its own model space, or −1 on a miss.
    virtual float Intersect(D3DXVECTOR3 origin, D3DXVECTOR3 dir);
    virtual int Collide(CObjectBase* other);
    virtual void SetAim(float pitch, float yaw);
    virtual void Reset(CRenderContext* ctx);
    virtual void CopyTransform(CObjectBase* source);

    std::int32_t HitPoints = 0;
    BYTE FireRequest = 0;
    std::int32_t ReloadTimer = 0;
    std::int32_t Work[2] = {};  // the drivers' own counters
    std::int32_t TargetIndex = 0;
    CObjectBase* Owner = nullptr;
    std::int32_t ListIndex = 0;
    float AimPitch = 0;
    float AimYaw = 0;
    float Pitch = 0;
    float Heading = 0;
    float Roll = 0;
    float Speed = 0;
    std::int32_t KillCounted = 0;
    D3DXVECTOR3 Position;
    float TargetPitch = 0;
    float TargetRoll = 0;
    D3DXMATRIX WorldMatrix;
    D3DXMATRIX PartMatrix[7];
    CGroundProbe Probe[4];
    D3DXVECTOR3 RayDir;
    D3DXVECTOR3 RayUp;
    D3DXVECTOR3 RayOrigin;
    float GroundDistance = 0;
    float PushDistance = 0;
    BYTE Bumped = 0;
    float DriveInput[4] = {};  // drive inputs of a tank
    std::int32_t TrackStart = 0;
    std::int32_t Kind = 0;
    std::int32_t Removed = 0;
    std::int32_t Destroyed = 0;
    std::int32_t HitState = 0;
    CMeshData* Mesh = nullptr;
};

// m := translation(x, y, z) × m: moves m along its own axes.
void TranslateLocal(D3DXMATRIX* m, float x, float y, float z);
