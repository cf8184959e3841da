// Every render, texture-stage and sampler state the game sets, packed into one 64-bit value.
//
// The device keeps the states the game asked for as one RenderState; a draw's batch key is that value
// with its texture, and the backend compares packed values to decide whether anything must reach the
// GPU. Fields hold the Direct3D enum values themselves (each fits its width); states the game never sets
// do not exist here. D3DRS_AMBIENT is a colour, not a switch, and lives beside the packed value.
#pragma once

#include <cstdint>

#include "platform/graphics/device.h"

enum class StateField : std::uint8_t {
    ZEnable,
    ZWrite,
    AlphaBlend,
    SrcBlend,
    DestBlend,
    Cull,
    Lighting,
    NormalizeNormals,
    Specular,
    DiffuseSource,
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    TexCoordCount2, // D3DTTFF_DISABLE or D3DTTFF_COUNT2
    MinFilter,
    MagFilter,
    MipFilter,
    AddressU,
    AddressV,
    Count
};

class RenderState {
public:
    // Direct3D 9's initial values for a device with a depth buffer.
    static RenderState Defaults();

    DWORD Get(StateField field) const;
    // Values too wide for their field are cut to its width (no state the game sets is).
    void Set(StateField field, DWORD value);
    std::uint64_t Packed() const { return packed_; }
    bool operator==(const RenderState& other) const = default;

private:
    std::uint64_t packed_ = 0;
};

// Where a Direct3D state lands in the packed value; false for states that are not kept.
bool FieldOfRenderState(D3DRENDERSTATETYPE state, StateField* field);
bool FieldOfTextureStageState(D3DTEXTURESTAGESTATETYPE type, StateField* field);
bool FieldOfSamplerState(D3DSAMPLERSTATETYPE type, StateField* field);
