// Private to the layer: what the GL driver offers on a window when it refuses the OpenGL 3.3 core context
// the device needs, for the message that tells the player so.
#pragma once

#include <string>

struct SDL_Window;

// "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 3.0 Mesa 22.3.6": the renderer and version of the context the
// driver makes when nothing in particular is asked of it; or, when it makes none, SDL's reason and the
// video driver's name. Call it with no GL context current; it leaves none current.
std::string GlDriverAnswer(SDL_Window* window);
