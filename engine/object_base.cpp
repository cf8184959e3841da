// The base versions of the game object's operations: they store what they are given, draw the object's
// one mesh with its stored matrix, or do nothing, so that a derived class replaces only what it needs.
#include "engine/object_base.h"

#include "engine/mesh_cache.h"
#include "platform/graphics/mesh.h"

CObjectBase::CObjectBase() {
    D3DXMatrixIdentity(&WorldMatrix);
    for (D3DXMATRIX& part : PartMatrix) D3DXMatrixIdentity(&part);
    Mesh = nullptr;
}

void CObjectBase::SetMesh(CMeshData* mesh) {
    Mesh = mesh;
}

void CObjectBase::Init(CRenderContext*) {}

void CObjectBase::Update(CRenderContext*) {}

void CObjectBase::UpdateTransform() {}

void CObjectBase::DrawPart(CRenderContext* ctx, int index) {
    if (Mesh == nullptr) return;
    ctx->Device->SetTransform(D3DTS_WORLD, &PartMatrix[index]);
    Mesh->DrawMesh(ctx->Device);
}

void CObjectBase::Draw(CRenderContext* ctx) {
    if (Mesh == nullptr) return;
    ctx->Device->SetTransform(D3DTS_WORLD, &WorldMatrix);
    Mesh->DrawMesh(ctx->Device);
}

void CObjectBase::DrawEffects(CRenderContext*) {}

void CObjectBase::PrepareBattle() {}

float CObjectBase::Intersect(D3DXVECTOR3 origin, D3DXVECTOR3 dir) {
    // Only the terrain is ever asked, and it always has a mesh; anything else simply never hits.
    if (Mesh == nullptr || Mesh->Mesh == nullptr) return -1.0f;
    BOOL hit = FALSE;
    float distance = 0;
    D3DXIntersect(Mesh->Mesh, &origin, &dir, &hit, nullptr, nullptr, nullptr, &distance, nullptr, nullptr);
    return hit == 1 ? distance : -1.0f;
}

int CObjectBase::Collide(CObjectBase*) {
    return 0;
}

void CObjectBase::SetAim(float pitch, float yaw) {
    AimPitch = pitch;
    AimYaw = yaw;
}

void CObjectBase::Reset(CRenderContext*) {}

void CObjectBase::CopyTransform(CObjectBase* source) {
    WorldMatrix = source->WorldMatrix;
}

void TranslateLocal(D3DXMATRIX* m, float x, float y, float z) {
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, x, y, z);
    D3DXMatrixMultiply(m, &translation, m);
}
