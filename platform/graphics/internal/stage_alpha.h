// Private to the layer: what the blending state and texture stage 0 make of a fragment's alpha, read once
// for the GL backend's blending switch, its skip of fully transparent triangles and the sprite trim.
#pragma once

#include "platform/graphics/internal/render_state.h"

// What stage 0's alpha reads: the diffuse alpha, the texture's, or both (a product). `known` is false for
// an operation not modelled here, of whose alpha the callers then assume nothing.
struct AlphaSources {
    bool known = true, diffuse = false, texture = false;
};

AlphaSources AlphaSourcesOf(const RenderState& s);

// A fragment of alpha exactly 0 leaves its pixel as it was, bit for bit: blended as source alpha over
// inverse source alpha or over one, and not writing depth.
bool ClearFragmentsVanish(const RenderState& s);
