// The dark cloud at a tank's destruction: it rises 3 above the tank along the hull's up axis once the
// tank burns, grows to half-sizes 6.6 × 8.8 in ten updates and fades out over 250. A bundle shows it
// only once: the player's and the support tanks' bundles last the whole run, so a second destruction in
// a later battle burns and smokes without it.
#pragma once

#include "effects/cloud.h"

class CCrush : public CCloud {
public:
    // 1 in the update in which the cloud has faded out; the bundle ignores it.
    int Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);
};
