// The layout of the packed state value and the map from Direct3D state names to its fields.
#include "platform/graphics/internal/render_state.h"

#include <array>

namespace {

// Keeps the Direct3D states that matter to a draw in one 64-bit number, so a whole set of them is
// a single value. The table of widths is turned at compile time into a shift and width for each
// field, and Get and Set reach the bits through that layout. The three lookup functions translate
// Direct3D's state names into fields and return false for a state that is not held here.
struct FieldLayout {
    std::uint8_t shift;
    std::uint8_t width;
};

// The order must be that of StateField, and a width must hold the largest value its field is
// given. A field added to the enum but not here would get width 0: Set would store nothing and Get
// would return 0.
constexpr std::array<std::uint8_t, static_cast<std::size_t>(StateField::Count)> kWidths = {
    1, 1, 1, 3, 3, 2, // z enable, z write, blend enable, src blend, dest blend, cull
    1, 1, 1, 2,       // lighting, normalise, specular, diffuse source
    3, 2, 2, 3, 2, 2, // colour op and args, alpha op and args
    2, 2, 2, 2, 2, 2, // texture transform flags, min, mag, mip filter, address u, v
};

// Each field starts where the one before ends: the widths 1, 1, 1, 3, 3, 2 put the first six at
// bits 0, 1, 2, 3, 6 and 9.
constexpr std::array<FieldLayout, kWidths.size()> MakeLayout() {
    std::array<FieldLayout, kWidths.size()> layout{};
    std::uint8_t shift = 0;
    for (std::size_t i = 0; i < kWidths.size(); ++i) {
        layout[i] = {shift, kWidths[i]};
        shift = static_cast<std::uint8_t>(shift + kWidths[i]);
    }
    return layout;
}

constexpr auto kLayout = MakeLayout();
// The last field starts at bit 40 and is 2 wide, so 42 bits are in use and 22 are left for new
// fields.
static_assert(kLayout.back().shift + kLayout.back().width <= 64);

constexpr FieldLayout LayoutOf(StateField field) {
    return kLayout[static_cast<std::size_t>(field)];
}

} // namespace

// The values a Direct3D 9 device starts with, the stage states being those of stage 0. The order
// of the calls does not matter, as Set leaves the other fields' bits alone.
RenderState RenderState::Defaults() {
    RenderState s;
    s.Set(StateField::ZEnable, TRUE);
    s.Set(StateField::ZWrite, TRUE);
    s.Set(StateField::AlphaBlend, FALSE);
    s.Set(StateField::SrcBlend, D3DBLEND_ONE);
    s.Set(StateField::DestBlend, D3DBLEND_ZERO);
    s.Set(StateField::Cull, D3DCULL_CCW);
    s.Set(StateField::Lighting, TRUE);
    s.Set(StateField::NormalizeNormals, FALSE);
    s.Set(StateField::Specular, FALSE);
    s.Set(StateField::DiffuseSource, D3DMCS_COLOR1);
    s.Set(StateField::ColorOp, D3DTOP_MODULATE);
    s.Set(StateField::ColorArg1, D3DTA_TEXTURE);
    s.Set(StateField::ColorArg2, D3DTA_CURRENT);
    // By default alpha comes from the texture alone, while colour is multiplied with the current
    // value; the second alpha argument is stored but plays no part.
    s.Set(StateField::AlphaOp, D3DTOP_SELECTARG1);
    s.Set(StateField::AlphaArg1, D3DTA_TEXTURE);
    s.Set(StateField::AlphaArg2, D3DTA_CURRENT);
    s.Set(StateField::TexCoordCount2, FALSE);
    s.Set(StateField::MinFilter, D3DTEXF_POINT);
    s.Set(StateField::MagFilter, D3DTEXF_POINT);
    s.Set(StateField::MipFilter, D3DTEXF_NONE);
    s.Set(StateField::AddressU, D3DTADDRESS_WRAP);
    s.Set(StateField::AddressV, D3DTADDRESS_WRAP);
    return s;
}

DWORD RenderState::Get(StateField field) const {
    FieldLayout f = LayoutOf(field);
    // For the cull mode, at bit 9 and 2 wide, this is (packed_ >> 9) & 3.
    return static_cast<DWORD>((packed_ >> f.shift) & ((1ull << f.width) - 1));
}

void RenderState::Set(StateField field, DWORD value) {
    FieldLayout f = LayoutOf(field);
    // The mask must be 64 bits wide from the start, since fields lie beyond bit 31; the value is
    // widened below for the same reason.
    std::uint64_t mask = ((1ull << f.width) - 1) << f.shift;
    // Masking the value keeps one that is too wide out of the nebouring fields: 5 in a 2-bit field
    // is stored as 1.
    packed_ = (packed_ & ~mask) | ((static_cast<std::uint64_t>(value) << f.shift) & mask);
}

// On false the output is left as it was, so the caller must test the result before using the
// field. The two lookups below behave alike.
bool FieldOfRenderState(D3DRENDERSTATETYPE state, StateField* field) {
    switch (state) {
    case D3DRS_ZENABLE:
        *field = StateField::ZEnable;
        return true;
    case D3DRS_ZWRITEENABLE:
        *field = StateField::ZWrite;
        return true;
    case D3DRS_ALPHABLENDENABLE:
        *field = StateField::AlphaBlend;
        return true;
    case D3DRS_SRCBLEND:
        *field = StateField::SrcBlend;
        return true;
    case D3DRS_DESTBLEND:
        *field = StateField::DestBlend;
        return true;
    case D3DRS_CULLMODE:
        *field = StateField::Cull;
        return true;
    case D3DRS_LIGHTING:
        *field = StateField::Lighting;
        return true;
    case D3DRS_NORMALIZENORMALS:
        *field = StateField::NormalizeNormals;
        return true;
    case D3DRS_SPECULARENABLE:
        *field = StateField::Specular;
        return true;
    case D3DRS_DIFFUSEMATERIALSOURCE:
        *field = StateField::DiffuseSource;
        return true;
    default:
        return false;
    }
}

// Direct3D numbers its render, stage and sampler states separately, so the same number means
// different things in each: D3DTSS_COLOROP and D3DSAMP_ADDRESSU are both 1. That is why there are
// three lookups. The stage is not passed in, so telling stages apart is the caller's job.
bool FieldOfTextureStageState(D3DTEXTURESTAGESTATETYPE type, StateField* field) {
    switch (type) {
    case D3DTSS_COLOROP:
        *field = StateField::ColorOp;
        return true;
    case D3DTSS_COLORARG1:
        *field = StateField::ColorArg1;
        return true;
    case D3DTSS_COLORARG2:
        *field = StateField::ColorArg2;
        return true;
    case D3DTSS_ALPHAOP:
        *field = StateField::AlphaOp;
        return true;
    case D3DTSS_ALPHAARG1:
        *field = StateField::AlphaArg1;
        return true;
    case D3DTSS_ALPHAARG2:
        *field = StateField::AlphaArg2;
        return true;
    // The field is 2 bits wide, not a flag: D3DTTFF_COUNT2 is 2, and the FALSE in Defaults equals
    // D3DTTFF_DISABLE.
    case D3DTSS_TEXTURETRANSFORMFLAGS:
        *field = StateField::TexCoordCount2;
        return true;
    default:
        return false;
    }
}

bool FieldOfSamplerState(D3DSAMPLERSTATETYPE type, StateField* field) {
    switch (type) {
    case D3DSAMP_ADDRESSU:
        *field = StateField::AddressU;
        return true;
    case D3DSAMP_ADDRESSV:
        *field = StateField::AddressV;
        return true;
    case D3DSAMP_MAGFILTER:
        *field = StateField::MagFilter;
        return true;
    case D3DSAMP_MINFILTER:
        *field = StateField::MinFilter;
        return true;
    case D3DSAMP_MIPFILTER:
        *field = StateField::MipFilter;
        return true;
    default:
        return false;
    }
}
