// The picture decoder's allocations within a limit (internal/decoder_memory.h).
#include "platform/files/internal/decoder_memory.h"

#include <cstdint>
#include <cstdlib>

namespace {

thread_local std::size_t t_limit = SIZE_MAX;

} // namespace

// The limit bounds each single request, not their sum.
void* DecoderMalloc(std::size_t bytes) {
    return bytes > t_limit ? nullptr : std::malloc(bytes);
}

// On a refusal the old block stays allocated and still has to be freed.
void* DecoderRealloc(void* block, std::size_t bytes) {
    return bytes > t_limit ? nullptr : std::realloc(block, bytes);
}

void DecoderFree(void* block) {
    std::free(block);
}

DecoderMemoryLimit::DecoderMemoryLimit(std::size_t bytes) : previous_(t_limit) {
    t_limit = bytes;
}

// Restores the limit found at construction, so nested limits must end innermost first.
DecoderMemoryLimit::~DecoderMemoryLimit() {
    t_limit = previous_;
}
