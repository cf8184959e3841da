// The present's scaling as one textured rectangle (picture_scaler.h).
#include "platform/graphics/internal/picture_scaler.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "platform/graphics/internal/back_buffer.h"

namespace {

// The rectangle's four corners come from the vertex number alone: no buffer to keep.
constexpr const char* VERTEX_SHADER = R"(#version 330 core
uniform bool flipRows;
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    uv = vec2(corner.x, flipRows ? 1.0 - corner.y : corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(picture, uv); }
)";

// Returns 0 when the source does not compile, a name GL never gives a shader, so Create can test
// the result as a flag.
GLuint Compiled(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

// The switches a draw obeys that the rectangle must not: each is off while it is drawn.
constexpr GLenum SWITCHES[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST, GL_SCISSOR_TEST};
constexpr int SWITCH_COUNT = sizeof SWITCHES / sizeof SWITCHES[0];

// What Draw changes, as GL had it before.
struct SavedState {
    GLint viewport[4] = {};
    GLint program = 0, vertexArray = 0, activeTexture = 0, texture = 0, sampler = 0;
    GLboolean switches[SWITCH_COUNT] = {};

    void Save() {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The texture and sampler queries below answer for the active unit, so unit 0, the one
        // Draw uses, is selected first. The caller's unit must be read before this line or it is
        // lost.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        for (int i = 0; i < SWITCH_COUNT; ++i) switches[i] = glIsEnabled(SWITCHES[i]);
    }

    void Restore() const {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(GLuint(program));
        glBindVertexArray(GLuint(vertexArray));
        // Unit 0 is still active here, so the texture goes back where Save found it; switching to
        // the caller's unit first would bind it in the wrong place.
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glBindSampler(0, GLuint(sampler));
        glActiveTexture(GLenum(activeTexture));
        // Draw has turned all of these off, so those that were off before need no call.
        for (int i = 0; i < SWITCH_COUNT; ++i)
            if (switches[i]) glEnable(SWITCHES[i]);
    }
};

} // namespace

bool GlPictureScaler::Create() {
    GLuint vertex = Compiled(GL_VERTEX_SHADER, VERTEX_SHADER),
           fragment = Compiled(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
    }
    // An attached shader is only marked for deletion and lives as long as the program holds it.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    // Stays false when a shader failed and no program was made, so both kinds of failure leave by
    // the same path.
    GLint linked = GL_FALSE;
    if (program_) glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::fprintf(stderr, "velkaro: the driver refuses the program that scales the picture to the "
                             "window; it is copied by the slower blit\n");
        Destroy();
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // glUniform1i writes to the program in use, hence the switch and the return to the caller's
    // program. The sampler's unit is kept by the program, so setting it once is enough.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    flipLocation_ = glGetUniformLocation(program_, "flipRows");
    glUseProgram(GLuint(previous));
    // It holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

// Needs the GL context current if there is anything to delete. The names are reset to their
// defaults afterwards, so a second call deletes nothing.
void GlPictureScaler::Destroy() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    *this = GlPictureScaler{};
}

bool GlPictureScaler::Draw(unsigned texture, const PictureRect& rect, bool flipRows) const {
    if (!program_) return false;
    SavedState saved;
    saved.Save();
    for (GLenum cap : SWITCHES) glDisable(cap);
    // The rectangle spans clip space from −1 to 1, so the viewport alone decides where the picture
    // lands and how far it is stretched.
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glUseProgram(program_);
    glUniform1i(flipLocation_, flipRows ? 1 : 0);
    glBindVertexArray(vertexArray_);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, 0); // the texture's own linear, clamped filtering
    // Vertices 0 to 3 are the corners (0, 0), (1, 0), (0, 1) and (1, 1), the order a strip needs
    // to cover the rectangle with two triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    saved.Restore();
    return true;
}
