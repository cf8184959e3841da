// The fixed-function shaders of the GL backend and the choice among their variants.
#include "platform/graphics/internal/gl_programs.h"

#include <cstdio>
#include <string>

namespace {

// The switches are macros: a constant in a program built for one combination, the uniform itself in the
// general program.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aTexCoord;

uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uTexMatrix;
uniform bool uTexTransform;
uniform bool uLighting;
uniform bool uLightOn;
uniform vec3 uToLight;
uniform vec4 uLightDiffuse, uLightSpecular, uLightAmbient;
uniform vec4 uMatDiffuse, uMatAmbient, uMatSpecular, uMatEmissive;
uniform float uMatPower;
uniform vec4 uGlobalAmbient;
uniform bool uSpecularOn;
uniform bool uNormalize;
uniform bool uDiffuseFromVertex;

out vec4 vDiffuse;
out vec3 vSpecular;
out vec2 vTexCoord;

void main() {
    vec4 viewPosition = uWorldView * vec4(aPosition, 1.0);
    vec4 clip = uProjection * viewPosition;
    // Direct3D clips depth to [0, w], GL to [-w, w]; the back buffer is stored top row first.
    gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);

    // Matrices arrive as Direct3D stores them, so M × v here is the row vector v × M there.
    vTexCoord = TEX_TRANSFORM ? (uTexMatrix * vec4(aTexCoord, 1.0, 0.0)).xy : aTexCoord;

    vSpecular = vec3(0.0);
    if (!LIGHTING) {
        vDiffuse = aColor;
        return;
    }
    vec4 materialDiffuse = DIFFUSE_FROM_VERTEX ? aColor : uMatDiffuse;
    vec3 color = uMatEmissive.rgb + uMatAmbient.rgb * uGlobalAmbient.rgb;
    if (LIGHT_ON) {
        vec3 n = uNormalMatrix * aNormal;
        if (NORMALIZE && dot(n, n) > 0.0) n = normalize(n);
        color += uMatAmbient.rgb * uLightAmbient.rgb;
        float nDotL = dot(n, uToLight);
        if (nDotL > 0.0) {
            color += materialDiffuse.rgb * uLightDiffuse.rgb * nDotL;
            // Fixed function skips the highlight for a power of 0 rather than lighting the whole face.
            if (SPECULAR && HIGHLIGHT) {
                vec3 h = normalize(normalize(-viewPosition.xyz) + uToLight);
                float nDotH = max(dot(n, h), 0.0);
                vSpecular = uMatSpecular.rgb * uLightSpecular.rgb * pow(nDotH, uMatPower);
            }
        }
    }
    vDiffuse = vec4(clamp(color, 0.0, 1.0), materialDiffuse.a);
    vSpecular = clamp(vSpecular, 0.0, 1.0);
}
)";

// Built in two forms. With GENERAL_STAGE the uniforms pick operation and arguments at every pixel,
// else COLOR_SOURCE and ALPHA_SOURCE are fixed expressions. The loop folds repeated blends into
// one alpha: a = 0.5 is held as 128/255, so keep is about 0.498, and three passes give 1 - 0.498³,
// about 0.876.
const char* const kFragmentShader = R"(
in vec4 vDiffuse;
in vec3 vSpecular;
in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform int uColorOp, uColorArg1, uColorArg2;
uniform int uAlphaOp, uAlphaArg1, uAlphaArg2;
uniform bool uSpecularOn;
uniform int uRepeats;

out vec4 fragColor;

// Argument codes: 0 diffuse, 1 current (the diffuse colour at stage 0), 2 texture.
vec4 Arg(int code, vec4 texel) { return code == 2 ? texel : vDiffuse; }

// Operation codes: 1 disable, 2 select arg1, 3 select arg2, 4 modulate.
vec4 Op(int op, vec4 a1, vec4 a2) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    return vDiffuse;
}

void main() {
    vec4 texel = texture(uTexture, vTexCoord);
#ifdef GENERAL_STAGE
    vec3 rgb = Op(uColorOp, Arg(uColorArg1, texel), Arg(uColorArg2, texel)).rgb;
    float a = Op(uAlphaOp, Arg(uAlphaArg1, texel), Arg(uAlphaArg2, texel)).a;
#else
    vec3 rgb = COLOR_SOURCE.rgb;
    float a = ALPHA_SOURCE.a;
#endif
    // One pass for uRepeats passes over the same pixels, blended as source alpha (repeated_runs.h).
    if (REPEATED) {
        // Each pass blends with the alpha as the back buffer's levels hold it.
        float keep = 1.0 - floor(a * 255.0 + 0.5) / 255.0, kept = keep;
        for (int pass = 1; pass < uRepeats; ++pass) kept *= keep;
        a = 1.0 - kept;
    }
    // Lit or not, rgb is at most 1 and an unlit vertex has no specular, so a program built without the
    // sum draws what the general one draws.
    if (SPECULAR) rgb = min(rgb + vSpecular, vec3(1.0));
    fragColor = vec4(rgb, a);
}
)";

// What stage 0 makes of colour or alpha in a program of its own.
enum StageSource : GlProgramKey { SOURCE_DIFFUSE, SOURCE_TEXTURE, SOURCE_PRODUCT, SOURCE_ONE, SOURCE_NONE };

// The lighting bits are set only with KEY_LIGHTING; KEY_SPECULAR only where a highlight is lit (light on,
// specular enabled, a power above 0), since it is 0 everywhere else.
constexpr GlProgramKey KEY_LIGHTING = 1u << 0, KEY_SPECULAR = 1u << 1, KEY_TEX_TRANSFORM = 1u << 2;
// These start at bit 7 because bits 3 to 6 hold the two stage sources.
constexpr GlProgramKey KEY_LIGHT_ON = 1u << 7, KEY_NORMALIZE = 1u << 8, KEY_DIFFUSE_FROM_VERTEX = 1u << 9;
constexpr GlProgramKey KEY_REPEATED = 1u << 10;
// Two bits each: colour in bits 3 and 4, alpha in bits 5 and 6. SOURCE_NONE is 4 and does not fit:
// shifted by 3 it would land in the alpha field, shifted by 5 on KEY_LIGHT_ON.
constexpr int KEY_COLOR_SHIFT = 3, KEY_ALPHA_SHIFT = 5;

// SOURCE_NONE for the products the general program alone draws (diffuse × diffuse, texture × texture).
StageSource SourceOf(DWORD op, DWORD arg1, DWORD arg2, bool textured, bool whiteDiffuse) {
    // Any code but texture counts as diffuse, just as Arg in the fragment shader treats it.
    auto arg = [](DWORD code) { return code == D3DTA_TEXTURE ? SOURCE_TEXTURE : SOURCE_DIFFUSE; };
    // Stays so for a disabled stage and for any operation not tested below, matching the last
    // return of Op in the shader.
    StageSource s = SOURCE_DIFFUSE;
    if (op == D3DTOP_SELECTARG1) s = arg(arg1);
    if (op == D3DTOP_SELECTARG2) s = arg(arg2);
    // The order of the arguments does not matter to a product, so texture × diffuse and diffuse ×
    // texture share a program.
    if (op == D3DTOP_MODULATE) s = arg(arg1) != arg(arg2) ? SOURCE_PRODUCT : SOURCE_NONE;
    // The white stand-in texture reads exactly 1, and 1 × diffuse is diffuse.
    if (!textured && s == SOURCE_TEXTURE) s = SOURCE_ONE;
    // Has to come before the white tests: an untextured product over white vertices goes from
    // SOURCE_PRODUCT to SOURCE_DIFFUSE here and to SOURCE_ONE below.
    if (!textured && s == SOURCE_PRODUCT) s = SOURCE_DIFFUSE;
    // A diffuse colour of exactly 1 likewise: the program then neither reads nor interpolates it.
    if (whiteDiffuse && s == SOURCE_PRODUCT) s = SOURCE_TEXTURE;
    // A textured product has already become SOURCE_TEXTURE and passes through untouched.
    if (whiteDiffuse && s == SOURCE_DIFFUSE) s = SOURCE_ONE;
    return s;
}

// The callers mask the source to two bits, so default stands for SOURCE_DIFFUSE alone.
const char* SourceExpression(GlProgramKey source) {
    switch (source) {
    case SOURCE_TEXTURE:
        return "texel";
    case SOURCE_PRODUCT:
        return "(texel * vDiffuse)";
    case SOURCE_ONE:
        return "vec4(1.0)";
    default:
        return "vDiffuse";
    }
}

// Gives both shader bodies their macros. A program with its own key gets the literals true and
// false, so branches it does not need are constant and the uniforms behind them may drop out at
// linking. A switch added to a shader needs a definition in both blocks here.
std::string Defines(GlProgramKey key) {
    if (key == kGeneralProgram)
        return "#define LIGHTING uLighting\n#define SPECULAR uSpecularOn\n#define HIGHLIGHT (uMatPower > "
               "0.0)\n"
               "#define LIGHT_ON uLightOn\n#define NORMALIZE uNormalize\n"
               "#define DIFFUSE_FROM_VERTEX uDiffuseFromVertex\n#define TEX_TRANSFORM uTexTransform\n"
               "#define REPEATED false\n#define GENERAL_STAGE\n";
    // Ends each definition with its own newline, as the preprocessor needs one directive per line.
    auto define = [key](const char* name, GlProgramKey bit) {
        return std::string("#define ") + name + (key & bit ? " true\n" : " false\n");
    };
    // HIGHLIGHT can be plain true because KEY_SPECULAR is set only when the material's highlight
    // counts; the general program has to test the power itself.
    std::string d =
        define("LIGHTING", KEY_LIGHTING) + define("SPECULAR", KEY_SPECULAR) + "#define HIGHLIGHT true\n" +
        define("LIGHT_ON", KEY_LIGHT_ON) + define("NORMALIZE", KEY_NORMALIZE) +
        define("DIFFUSE_FROM_VERTEX", KEY_DIFFUSE_FROM_VERTEX) + define("TEX_TRANSFORM", KEY_TEX_TRANSFORM) +
        define("REPEATED", KEY_REPEATED);
    // The shift binds tighter than the mask, so this reads (key >> 3) & 3.
    d += std::string("#define COLOR_SOURCE ") + SourceExpression(key >> KEY_COLOR_SHIFT & 3) + "\n";
    d += std::string("#define ALPHA_SOURCE ") + SourceExpression(key >> KEY_ALPHA_SHIFT & 3) + "\n";
    return d;
}

// Returns 0 on failure, which GL never uses as a shader's name, so callers can test the result
// directly. On success the caller owns the shader.
GLuint Compile(GLenum type, const std::string& defines, const char* body) {
    // The #version line has to stay first: GLSL allows nothing but comments and white space before
    // it.
    const char* parts[] = {"#version 330 core\n", defines.c_str(), body};
    GLuint shader = glCreateShader(type);
    // Null lengths mean zero-terminated strings. GL copies them during the call, so defines need
    // not outlive it.
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "velkaro: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Entry i names the uniform whose GlUniform value is i: the build loop stores locations by this
// index and the setters look them up by int(u). Reordering one without the other sends values to
// the wrong uniforms.
const char* const kUniformNames[kGlUniformCount] = {
    "uWorldView",  "uProjection",        "uNormalMatrix", "uTexMatrix",     "uTexTransform",  "uLighting",
    "uLightOn",    "uToLight",           "uLightDiffuse", "uLightSpecular", "uLightAmbient",  "uMatDiffuse",
    "uMatAmbient", "uMatSpecular",       "uMatEmissive",  "uMatPower",      "uGlobalAmbient", "uSpecularOn",
    "uNormalize",  "uDiffuseFromVertex", "uColorOp",      "uColorArg1",     "uColorArg2",     "uAlphaOp",
    "uAlphaArg1",  "uAlphaArg2",         "uRepeats",      "uTexture"};

} // namespace

// Leaves out every bit that cannot alter the picture, so that states which draw alike share one
// program instead of each compiling their own.
GlProgramKey ProgramKeyFor(const RenderState& s, const GlDrawInputs& in) {
    bool lighting = s.Get(StateField::Lighting) != 0;
    // With lighting on, vDiffuse is the computed light, so white vertices no longer make it 1.
    bool whiteDiffuse = in.whiteVertices && !lighting;
    StageSource color = SourceOf(s.Get(StateField::ColorOp), s.Get(StateField::ColorArg1),
                                 s.Get(StateField::ColorArg2), in.textured, whiteDiffuse);
    StageSource alpha = SourceOf(s.Get(StateField::AlphaOp), s.Get(StateField::AlphaArg1),
                                 s.Get(StateField::AlphaArg2), in.textured, whiteDiffuse);
    // Must return before the packing below, where SOURCE_NONE would spill into neighbouring bits.
    if (color == SOURCE_NONE || alpha == SOURCE_NONE) return kGeneralProgram;
    // A texture matrix matters only if the texel is used; otherwise the key stays the same with or
    // without one.
    bool sampled = color == SOURCE_TEXTURE || color == SOURCE_PRODUCT || alpha == SOURCE_TEXTURE ||
                   alpha == SOURCE_PRODUCT;
    // Colour as product (2) and alpha as texture (1) give 2 << 3 | 1 << 5 = 48.
    GlProgramKey key = color << KEY_COLOR_SHIFT | alpha << KEY_ALPHA_SHIFT;
    if (sampled && in.texTransform) key |= KEY_TEX_TRANSFORM;
    if (in.repeated) key |= KEY_REPEATED;
    // The vertex shader returns early when unlit, so none of the bits below would have an effect.
    if (!lighting) return key;
    key |= KEY_LIGHTING;
    // Decided before the light is looked at: the vertex alpha comes from this source even with the
    // light off.
    if (s.Get(StateField::DiffuseSource) == D3DMCS_COLOR1) key |= KEY_DIFFUSE_FROM_VERTEX;
    if (!in.lightOn) return key;
    key |= KEY_LIGHT_ON;
    // The normal is read only inside the LIGHT_ON branch.
    if (s.Get(StateField::NormalizeNormals)) key |= KEY_NORMALIZE;
    if (s.Get(StateField::Specular) && in.highlight) key |= KEY_SPECULAR;
    return key;
}

// Compares with the bytes last sent and records the new ones, so a caller that gets true must make
// the GL call at once; otherwise the record and the program disagree and later equal values are
// dropped.
bool GlProgram::Changed(GlUniform u, const void* data, std::size_t bytes) {
    int i = int(u);
    // GL reports -1 for a uniform the linked program does not use, which is common where a switch
    // is constant.
    if (location_[i] < 0) return false;
    // Until known_ is set, sent_ holds nothing that was sent and must not be compared. Comparing
    // bytes makes 0.0 and -0.0 differ, which costs one extra call.
    if (known_[i] && std::memcmp(sent_[i], data, bytes) == 0) return false;
    std::memcpy(sent_[i], data, bytes);
    known_[i] = true;
    return true;
}

// As with the other setters, glUniform writes to the program in use, so this one must be current.
// Also serves bool and sampler uniforms, which GL lets glUniform1i set.
void GlProgram::SetInt(GlUniform u, GLint value) {
    if (Changed(u, &value, sizeof value)) glUniform1i(location_[int(u)], value);
}

void GlProgram::SetFloat(GlUniform u, float value) {
    if (Changed(u, &value, sizeof value)) glUniform1f(location_[int(u)], value);
}

void GlProgram::SetVec3(GlUniform u, float x, float y, float z) {
    const float v[3] = {x, y, z};
    if (Changed(u, v, sizeof v)) glUniform3fv(location_[int(u)], 1, v);
}

void GlProgram::SetVec4(GlUniform u, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    if (Changed(u, v, sizeof v)) glUniform4fv(location_[int(u)], 1, v);
}

void GlProgram::SetMat3(GlUniform u, const float* values) {
    if (Changed(u, values, 9 * sizeof(float))) glUniformMatrix3fv(location_[int(u)], 1, GL_FALSE, values);
}

// GL_FALSE takes the floats in memory order, so each stored row becomes a GLSL column; the vertex
// shader's M × v depends on that.
void GlProgram::SetMat4(GlUniform u, const float* values) {
    if (Changed(u, values, 16 * sizeof(float))) glUniformMatrix4fv(location_[int(u)], 1, GL_FALSE, values);
}

// On failure *out is left as it was. On success it holds the new program's name, and that program
// is left in use.
bool BuildFixedFunctionProgram(GlProgramKey key, GlProgram* out) {
    std::string defines = Defines(key);
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, kFragmentShader);
    if (!vs || !fs) {
        // One of the two may have compiled and must not leak.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "velkaro: shader program does not link: %s\n", log);
        glDeleteProgram(program);
        return false;
    }
    *out = GlProgram{};
    out->name_ = program;
    for (int i = 0; i < kGlUniformCount; ++i)
        out->location_[i] = glGetUniformLocation(program, kUniformNames[i]);
    // Needed before SetInt, which writes to the current program. Code that remembers which program
    // is bound must allow for this change.
    glUseProgram(program);
    out->SetInt(GlUniform::Texture, 0);
    return true;
}
