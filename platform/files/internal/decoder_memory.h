// Private to the layer: the memory the picture decoder may ask for. A PNG's pixels are deflated, and a
// small file can inflate to gigabytes whatever size its header declares; the decoder grows its buffer as
// the stream asks. Its allocations go through these functions, which refuse any single block larger than
// the limit in force on the calling thread, so a decode fails as soon as it asks for more than a picture
// of the declared size can need.
#pragma once

#include <cstddef>

void* DecoderMalloc(std::size_t bytes);
void* DecoderRealloc(void* block, std::size_t bytes);
void DecoderFree(void* block);

// The limit for the decodes on this thread while it lives; without one every block is allowed.
class DecoderMemoryLimit {
public:
    explicit DecoderMemoryLimit(std::size_t bytes);
    ~DecoderMemoryLimit();
    DecoderMemoryLimit(const DecoderMemoryLimit&) = delete;
    DecoderMemoryLimit& operator=(const DecoderMemoryLimit&) = delete;

private:
    std::size_t previous_;
};
