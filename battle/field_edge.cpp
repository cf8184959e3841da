// The edge of the battlefield (field_edge.h).
#include "battle/field_edge.h"

#include "engine/game_math.h"

namespace {

// NaN fails both comparisons and so comes back unchanged.
float ClampToEdge(float v) {
    if (v < -FIELD_EDGE) return -FIELD_EDGE;
    if (v > FIELD_EDGE) return FIELD_EDGE;
    return v;
}

} // namespace

bool InsideField(const D3DXVECTOR3& p) {
    return p.x >= -FIELD_EDGE && p.x <= FIELD_EDGE && p.z >= -FIELD_EDGE && p.z <= FIELD_EDGE;
}

// Not interchangeable with !InsideField, which would be true for a NaN coordinate.
bool OutsideField(const D3DXVECTOR3& p) {
    return p.x < -FIELD_EDGE || p.x > FIELD_EDGE || p.z > FIELD_EDGE || p.z < -FIELD_EDGE;
}

// Each axis clamps alone, so movement along an edge survives; height and rotation stay untouched.
void ClampToField(D3DXMATRIX* m) {
    m->_41 = ClampToEdge(m->_41);
    m->_43 = ClampToEdge(m->_43);
}
