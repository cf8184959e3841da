// The fixed-function shaders of the GL backend.
#include "platform/gl_programs.h"

#include <cstdio>

namespace {

// The attribute locations must match GlAttribute in the header. For the depth change, take w = 10:
// z = 0 becomes −10 and z = 10 stays 10. Negating y also reverses the winding of triangles on
// screen. The highlight leaves in vSpecular, apart from vDiffuse, so that the fragment stage can
// add it after texturing; it is zeroed before the unlit return, so unlit vertices add nothing.
// Alpha comes from the material or vertex colour alone, whatever the light does.
const char* const kVertexShader = R"(#version 330 core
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
    vTexCoord = uTexTransform ? (uTexMatrix * vec4(aTexCoord, 1.0, 0.0)).xy : aTexCoord;

    vSpecular = vec3(0.0);
    if (!uLighting) {
        vDiffuse = aColor;
        return;
    }
    vec4 materialDiffuse = uDiffuseFromVertex ? aColor : uMatDiffuse;
    vec3 n = uNormalMatrix * aNormal;
    if (uNormalize && dot(n, n) > 0.0) n = normalize(n);
    vec3 color = uMatEmissive.rgb + uMatAmbient.rgb * uGlobalAmbient.rgb;
    if (uLightOn) {
        color += uMatAmbient.rgb * uLightAmbient.rgb;
        float nDotL = dot(n, uToLight);
        if (nDotL > 0.0) {
            color += materialDiffuse.rgb * uLightDiffuse.rgb * nDotL;
            // Fixed function skips the highlight for a power of 0 rather than lighting the whole face.
            if (uSpecularOn && uMatPower > 0.0) {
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

// Colour and alpha are worked out separately, each with its own operation and arguments. With
// colour operation 4 on arguments 2 and 0, a texel red of 0.5 and a diffuse red of 0.5 give 0.25,
// while alpha operation 2 with argument 2 passes the texel's alpha unchanged. An operation code
// outside 2 to 4 yields the diffuse value. The input names and types must agree with the vertex
// stage's outputs, or the program does not link.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vDiffuse;
in vec3 vSpecular;
in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform int uColorOp, uColorArg1, uColorArg2;
uniform int uAlphaOp, uAlphaArg1, uAlphaArg2;
uniform bool uSpecularOn;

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
    vec3 rgb = Op(uColorOp, Arg(uColorArg1, texel), Arg(uColorArg2, texel)).rgb;
    float a = Op(uAlphaOp, Arg(uAlphaArg1, texel), Arg(uAlphaArg2, texel)).a;
    if (uSpecularOn) rgb = min(rgb + vSpecular, vec3(1.0));
    fragColor = vec4(rgb, a);
}
)";

// Returns 0 on failure, which GL does not use as the name of a shader, so the caller can test the
// result directly.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    // With a null length array, GL reads the source up to its terminating zero.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // glCompileShader itself returns nothing, so success has to be asked for.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "velkaro: shader does not compile: %s\n", log);
        // The caller only sees 0 and could not delete the object later.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Needs a current GL context. `out` is written only after a successful link, so a failure leaves
// it as it was; on success the caller holds the program and it is also the one in use.
bool BuildFixedFunctionProgram(GlFixedFunctionProgram* out) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // Both stages are compiled before this test, so one run reports the errors of both.
    if (!vs || !fs) return false;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program. Doing it before the link
    // check covers both outcomes.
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
    GlFixedFunctionProgram& p = *out;
    p.program = program;
    // A name the linker dropped as unused gives −1, and GL silently ignores a glUniform call on
    // −1. The locations belong to this linked program and mean nothing for another one.
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    p.worldView = at("uWorldView");
    p.projection = at("uProjection");
    p.normalMatrix = at("uNormalMatrix");
    p.texMatrix = at("uTexMatrix");
    p.texTransform = at("uTexTransform");
    p.lighting = at("uLighting");
    p.lightOn = at("uLightOn");
    p.toLight = at("uToLight");
    p.lightDiffuse = at("uLightDiffuse");
    p.lightSpecular = at("uLightSpecular");
    p.lightAmbient = at("uLightAmbient");
    p.matDiffuse = at("uMatDiffuse");
    p.matAmbient = at("uMatAmbient");
    p.matSpecular = at("uMatSpecular");
    p.matEmissive = at("uMatEmissive");
    p.matPower = at("uMatPower");
    p.globalAmbient = at("uGlobalAmbient");
    // Both stages declare uSpecularOn; within one program that is a single uniform, so one
    // location switches both.
    p.specularOn = at("uSpecularOn");
    p.normalize = at("uNormalize");
    p.diffuseFromVertex = at("uDiffuseFromVertex");
    p.colorOp = at("uColorOp");
    p.colorArg1 = at("uColorArg1");
    p.colorArg2 = at("uColorArg2");
    p.alphaOp = at("uAlphaOp");
    p.alphaArg1 = at("uAlphaArg1");
    p.alphaArg2 = at("uAlphaArg2");
    p.texture = at("uTexture");
    // glUniform calls act on the program in use, so this must come before the sampler is set.
    glUseProgram(program);
    // A sampler takes the number of a texture unit, not a texture name: 0 stands for GL_TEXTURE0.
    glUniform1i(p.texture, 0);
    return true;
}
