// ALSA's error printer silenced (internal/alsa_quiet.h). SDL loads the library at run time, so the game
// does too rather than link it: the handler is set in the very library SDL then finds loaded.
#include "platform/sound/internal/alsa_quiet.h"

#include <dlfcn.h>

namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void KeepAlsaQuiet() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept loaded for the rest of the run: the handler lives in it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(SayNothing);
}
