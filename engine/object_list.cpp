// g_ObjectList and its four operations. Deletion goes through the base pointer: a removed enemy or
// shell gets its own destructor (it is virtual), so whatever it owns goes with it.
#include "engine/object_list.h"

std::vector<CObjectBase*> g_ObjectList;

void AddObject(CObjectBase* object) {
    g_ObjectList.push_back(object);
}

int RemoveFirstRemoved() {
    for (auto it = g_ObjectList.begin(); it != g_ObjectList.end(); ++it) {
        if ((*it)->Removed != 1) continue;
        delete *it;
        g_ObjectList.erase(it);
        return 1;
    }
    return 0;
}

std::vector<CObjectBase*> CollectByKind(int kind) {
    std::vector<CObjectBase*> found;
    for (CObjectBase* object : g_ObjectList) {
        if (object->Kind == kind) found.push_back(object);
    }
    return found;
}

std::vector<CObjectBase*> CollectFirstByKind(int kind, std::size_t most) {
    std::vector<CObjectBase*> found = CollectByKind(kind);
    if (found.size() > most) found.resize(most);
    return found;
}

std::vector<CObjectBase*> CollectTanks() {
    std::vector<CObjectBase*> found;
    for (CObjectBase* object : g_ObjectList) {
        if (object->Kind != KIND_SHELL) found.push_back(object);
    }
    return found;
}
