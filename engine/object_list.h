// The one ordered list of the objects that take part in the battle: [0] the player's tank, [1] to [3] the
// support tanks for the whole run, then the current mission's enemies and the shells in flight. The list
// owns what RemoveFirstRemoved deletes; the first four are never removed.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object_base.h"

extern std::vector<CObjectBase*> g_ObjectList;

void AddObject(CObjectBase* object);
// Deletes the first object marked Removed and closes the gap; 1 if one was deleted, 0 if none is marked.
int RemoveFirstRemoved();
// The objects of one kind, in list order.
std::vector<CObjectBase*> CollectByKind(int kind);
// The first `most` of them: for records with a fixed number of slots, one per list position.
std::vector<CObjectBase*> CollectFirstByKind(int kind, std::size_t most);
// Every object but the shells, in list order.
std::vector<CObjectBase*> CollectTanks();
