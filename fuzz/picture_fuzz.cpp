// libFuzzer target for the picture reader: any bytes are decoded as a PNG or BMP file, and what comes out
// is resampled and colour-keyed the way textures are. A picture that is accepted must be one the game
// can hold (at most 4096 pixels a side, one pixel for every place); nothing may read outside the input,
// stall or ask for more memory than such a picture needs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ImagePixels image;
    std::string error;
    if (!DecodeImageBytes(bytes, &image, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096 ||
        image.argb.size() != std::size_t(image.width) * image.height)
        __builtin_trap();
    // Both ways of resampling (shrinking boxes, growing bilinear) and the white key.
    ImagePixels small = RescaleImage(image, 1 + image.width / 3, 1 + image.height / 3);
    ImagePixels large = RescaleImage(image, 17, 9);
    ApplyColorKey(&large, 0xFFFFFFFF);
    if (small.argb.size() != small.width * small.height || large.argb.size() != 17u * 9u) __builtin_trap();
    return 0;
}
