// The desert the battle is fought on, and the one way anything finds the ground: a ray cast straight down
// against the terrain mesh. There is no height field; every tank asks the mesh five times per update.
//
// CMap is a plain object whose mesh is in world coordinates (its WorldMatrix stays the identity), so its
// base Intersect answers world-space rays. The battle owns the one instance (g_Battle.Map).
#pragma once

#include "engine/object_base.h"

class CMap : public CObjectBase {};

// Height of p above the terrain of `map`, or −1 when there is no terrain below p.
float CastDown(CObjectBase* map, const D3DXVECTOR3& p);

// Puts a tank on the terrain: its origin 0.4 above the ground under Position, and Pitch and Roll eased by
// at most 0.05° per update toward the slope under its four probes. The tank fills Position and the probe
// points in its own update; this rewrites Position.y, TargetPitch, TargetRoll, Pitch and Roll.
void FollowTerrain(CObjectBase* map, CObjectBase* t);
// The same against the battle's terrain.
void FollowTerrain(CObjectBase* t);
