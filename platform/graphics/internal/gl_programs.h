// Private to the GL backend: the shader programs that do the fixed-function work the game uses, the
// choice of program for a draw, and the uniforms each program last received.
//
// Vertex stage: position × world-view × projection with Direct3D's depth range moved to GL's and y turned
// so that row 0 of the back buffer is the top; one directional light evaluated per vertex (diffuse,
// ambient, emissive, specular from the half vector toward a local viewer), or the vertex colour when
// lighting is off; texture coordinates through the COUNT2 transform. Fragment stage: texture stage 0's
// colour and alpha operations over texture and diffuse, then the specular sum.
//
// All programs come from one source. The general program reads every switch from a uniform. A software
// rasteriser runs every side of a branch on a uniform for every fragment, so the combinations the game
// draws get programs of their own, built when first needed, in which every switch (lighting, the light,
// normalising, where the diffuse colour comes from, the highlight, the texture transform and the stage's
// sources) is a constant the compiler folds away. A vertex shader runs as SIMD with execution masks on
// such a rasteriser too, so a branch on a uniform costs both of its sides there. The programs compute
// what the general program computes on the path the switches take, in the same order; combinations
// without one (a stage squaring an argument) use the general program.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>

#include "platform/graphics/internal/render_state.h"

enum GlAttribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_NORMAL = 1, ATTRIB_COLOR = 2, ATTRIB_TEXCOORD = 3 };

enum class GlUniform : std::uint8_t {
    WorldView,
    Projection,
    NormalMatrix,
    TexMatrix,
    TexTransform,
    Lighting,
    LightOn,
    ToLight,
    LightDiffuse,
    LightSpecular,
    LightAmbient,
    MatDiffuse,
    MatAmbient,
    MatSpecular,
    MatEmissive,
    MatPower,
    GlobalAmbient,
    SpecularOn,
    Normalize,
    DiffuseFromVertex,
    ColorOp,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg1,
    AlphaArg2,
    Repeats,
    Texture,
    Count
};
constexpr int kGlUniformCount = int(GlUniform::Count);

// Which program a draw needs: its switches packed, or kGeneralProgram.
using GlProgramKey = std::uint32_t;
constexpr GlProgramKey kGeneralProgram = 0x80000000u;

// What the program choice needs to know about a draw besides its render state.
struct GlDrawInputs {
    bool textured = false;      // false when the white stand-in texture is bound (no texture set)
    bool texTransform = false;  // texture coordinates go through the COUNT2 transform
    bool whiteVertices = false; // vertices without a colour (meshes): unlit, their diffuse is exactly white
    bool lightOn = false;       // light 0 is on and directional
    bool highlight = false;     // the material's specular power is above 0
    bool repeated = false;      // one pass stands for several over the same triangles (repeated_runs.h)
};
GlProgramKey ProgramKeyFor(const RenderState& state, const GlDrawInputs& inputs);

// One linked program. The setters send a value only when it differs from what this program last got
// (a program keeps its uniforms while another is in use), and ignore uniforms the program does not use.
class GlProgram {
public:
    GLuint Name() const { return name_; }
    bool Uses(GlUniform u) const { return location_[int(u)] >= 0; }
    void SetInt(GlUniform u, GLint value);
    void SetFloat(GlUniform u, float value);
    void SetVec3(GlUniform u, float x, float y, float z);
    void SetVec4(GlUniform u, float x, float y, float z, float w);
    void SetMat3(GlUniform u, const float* values);
    void SetMat4(GlUniform u, const float* values);

private:
    friend bool BuildFixedFunctionProgram(GlProgramKey key, GlProgram* out);
    // True when `bytes` of `data` are news for `u`, which then remembers them.
    bool Changed(GlUniform u, const void* data, std::size_t bytes);

    GLuint name_ = 0;
    GLint location_[kGlUniformCount] = {};
    bool known_[kGlUniformCount] = {};
    float sent_[kGlUniformCount][16] = {};
};

// Compiles and links the program for `key` and makes it current; false (with the driver's log on stderr)
// when the driver refuses.
bool BuildFixedFunctionProgram(GlProgramKey key, GlProgram* out);
