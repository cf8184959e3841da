// The tracks of a tank: placed with the tank's world matrix. Their texture scrolling is the owner's
// business, set around their Draw.
#pragma once

#include "engine/object_base.h"

class CTank_Belt : public CObjectBase {
public:
    virtual void SetWorldMatrix(D3DXMATRIX m);
    void Follow(CObjectBase* driver);

    D3DXMATRIX HullMatrix;
};
