// Private to the layer: the pictures textures are made from, decoded once per run.
//
// PreparePicture reads a PNG or BMP file, applies the colour key and rescales it to the size asked for,
// and keeps the result for the run under the file's path, modification time and size and the size and
// key asked for; asking again for the same gives the same pixels without reading the file. A full mip
// chain is made once on the CPU, the first time a texture of the picture wants one (each level the
// box-filtered half of the one above, as a driver builds it), so no driver ever builds one at draw time.
// Textures of a picture read its pixels where they are (a texture copies them before it changes them).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PreparedPicture {
    unsigned fileWidth = 0, fileHeight = 0; // the file's own size
    unsigned width = 0, height = 0;         // the size asked for
    std::vector<std::uint32_t> argb;        // level 0, top row first
    bool opaque = false;                    // every alpha byte is 255
    // Levels 1 … of the full chain, made by MipChainOf.
    mutable std::vector<std::vector<std::uint32_t>> smallerLevels;
};

// Null when the file cannot be read as a picture; `why` then says why. A width or height of 0 keeps
// the file's own.
std::shared_ptr<const PreparedPicture> PreparePicture(const char* path, unsigned width, unsigned height,
                                                      std::uint32_t colorKey, std::string* why);
// The picture's levels below level 0 down to 1 × 1, made on the first call.
const std::vector<std::vector<std::uint32_t>>& MipChainOf(const PreparedPicture& picture);
// One level down: max(1, w / 2) × max(1, h / 2), each texel the rounded mean of the 2 × 2 (or 2 × 1)
// texels above it, channel by channel.
std::vector<std::uint32_t> HalveLevel(const std::vector<std::uint32_t>& argb, unsigned width,
                                      unsigned height);
