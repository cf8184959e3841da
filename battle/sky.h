// The dusk sky: the sky sphere's mesh drawn a hundred times enlarged about the origin. The battle sets its
// mesh at every Init and draws it itself (only once it has one); the sky has no behaviour of its own.
#pragma once

#include "engine/object_base.h"

class CSky : public CObjectBase {
public:
    CSky();
};

extern CSky g_Sky;
