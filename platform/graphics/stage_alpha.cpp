// Stage 0's alpha and the blending that can make a fragment vanish (stage_alpha.h).
#include "platform/graphics/internal/stage_alpha.h"

// The first member of the result is false only for an operation not handled here, when the other
// two say nothing.
AlphaSources AlphaSourcesOf(const RenderState& s) {
    DWORD op = s.Get(StateField::AlphaOp), arg1 = s.Get(StateField::AlphaArg1),
          arg2 = s.Get(StateField::AlphaArg2);
    auto one = [](DWORD arg) {
        // Anything but exactly D3DTA_TEXTURE counts as diffuse.
        return arg == D3DTA_TEXTURE ? AlphaSources{true, false, true} : AlphaSources{true, true, false};
    };
    if (op == D3DTOP_SELECTARG1) return one(arg1);
    if (op == D3DTOP_SELECTARG2) return one(arg2);
    if (op == D3DTOP_MODULATE) {
        AlphaSources a = one(arg1), b = one(arg2);
        return {true, a.diffuse || b.diffuse, a.texture || b.texture};
    }
    if (op == D3DTOP_DISABLE) return {true, true, false};
    return {false, false, false};
}

bool ClearFragmentsVanish(const RenderState& s) {
    // At source alpha 0 the source term is zero, and either accepted destination factor (1 - 0, or
    // 1) keeps the target's colour unchanged.
    if (!s.Get(StateField::AlphaBlend) || s.Get(StateField::SrcBlend) != D3DBLEND_SRCALPHA) return false;
    DWORD dest = s.Get(StateField::DestBlend);
    if (dest != D3DBLEND_INVSRCALPHA && dest != D3DBLEND_ONE) return false;
    // An invisible fragment would still leave its depth behind.
    return !(s.Get(StateField::ZEnable) && s.Get(StateField::ZWrite));
}
