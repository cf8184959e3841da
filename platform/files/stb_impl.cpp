// The one translation unit that compiles stb_image and stb_image_write; everyone else includes the
// headers for their declarations only.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
// The decoder's memory is bounded by the picture it decodes (internal/decoder_memory.h).
#define STBI_MALLOC(bytes) DecoderMalloc(bytes)
#define STBI_REALLOC(block, bytes) DecoderRealloc(block, bytes)
#define STBI_FREE(block) DecoderFree(block)

#include "platform/files/internal/decoder_memory.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
