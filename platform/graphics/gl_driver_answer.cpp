// Asking the GL driver what it has (gl_driver_answer.h).
#include "platform/graphics/internal/gl_driver_answer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace {

std::string Text(const GLubyte* text) {
    return text ? reinterpret_cast<const char*>(text) : "?";
}

std::string VideoDriverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "none";
}

} // namespace

std::string GlDriverAnswer(SDL_Window* window) {
    std::string refusal = SDL_GetError();
    // SDL's default request, which drivers answer with the most they offer in a compatibility context.
    // Only the version is changed: the window's pixel format must still match, and a device sets its own
    // version again when it is made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::string why = window ? SDL_GetError() : "no window";
        return "no OpenGL context at all (" + why + "; " + refusal + "), video driver " + VideoDriverName();
    }
    std::string answer = Text(glGetString(GL_RENDERER)) + ", OpenGL " + Text(glGetString(GL_VERSION));
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return answer;
}
