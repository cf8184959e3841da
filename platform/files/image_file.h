// Private to the layer: pictures from PNG and BMP files as ARGB pixels, the way textures are loaded.
//
// LoadImageFile reads a file at its own size (top row first). RescaleImage resamples to another size:
// box-filtered where it shrinks, bilinear where it grows. ApplyColorKey turns the pixels whose RGB equals
// the key's RGB into transparent black (the key's alpha byte is ignored).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImagePixels {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint32_t> argb;
};

// False when the file is missing, not a regular file, not a PNG or BMP whatever its name, declares more
// than 4096 pixels a side or more pixels than its bytes can hold, or is cut short; `error` then says why.
bool LoadImageFile(const char* path, ImagePixels* image, std::string* error);
// The same for the bytes of a file already read.
bool DecodeImageBytes(const std::string& bytes, ImagePixels* image, std::string* error);
ImagePixels RescaleImage(const ImagePixels& image, unsigned width, unsigned height);
void ApplyColorKey(ImagePixels* image, std::uint32_t key);
