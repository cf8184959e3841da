// Reading, resampling and colour-keying pictures.
#include "platform/files/image_file.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files/internal/decoder_memory.h"
#include "platform/files/regular_file.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Unpack(std::uint32_t c) {
    return {float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF), float(c >> 24)};
}

std::uint32_t Pack(const Rgba& c) {
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

// Weights of the source texels that cover destination pixel i of n along an axis of m source texels.
struct Span {
    int first, last;
    float begin, end; // the covered interval in source texels
};

Span SpanOf(unsigned i, unsigned n, unsigned m) {
    float scale = float(m) / float(n);
    Span s;
    s.begin = i * scale;
    s.end = (i + 1) * scale;
    s.first = int(s.begin);
    s.last = std::min(int(std::ceil(s.end)) - 1, int(m) - 1);
    return s;
}

Rgba BoxSample(const ImagePixels& src, const Span& sx, const Span& sy) {
    Rgba sum{0, 0, 0, 0};
    float total = 0;
    for (int y = sy.first; y <= sy.last; ++y) {
        float wy = std::min(sy.end, float(y + 1)) - std::max(sy.begin, float(y));
        for (int x = sx.first; x <= sx.last; ++x) {
            float w = wy * (std::min(sx.end, float(x + 1)) - std::max(sx.begin, float(x)));
            Rgba c = Unpack(src.argb[std::size_t(y) * src.width + x]);
            sum = {sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w};
            total += w;
        }
    }
    return total > 0 ? Rgba{sum.r / total, sum.g / total, sum.b / total, sum.a / total} : sum;
}

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba BilinearSample(const ImagePixels& src, float fx, float fy) {
    fx = std::clamp(fx, 0.0f, float(src.width - 1));
    fy = std::clamp(fy, 0.0f, float(src.height - 1));
    unsigned x0 = unsigned(fx), y0 = unsigned(fy);
    unsigned x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    auto at = [&](unsigned x, unsigned y) { return Unpack(src.argb[std::size_t(y) * src.width + x]); };
    Rgba top = Lerp(at(x0, y0), at(x1, y0), fx - x0);
    Rgba bottom = Lerp(at(x0, y1), at(x1, y1), fx - x0);
    return Lerp(top, bottom, fy - y0);
}

// The widest picture the game loads is 1440 pixels; this leaves room and keeps a lying header from
// asking for gigabytes.
constexpr unsigned MAX_PICTURE_SIDE = 4096;
// Room for the largest uncompressed picture of that size, with its headers.
constexpr std::uintmax_t MAX_PICTURE_FILE_BYTES =
    std::uintmax_t{MAX_PICTURE_SIDE} * MAX_PICTURE_SIDE * 4 + 65536;
// Deflate cannot pack more than about 1032 bytes into one.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

constexpr char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";

// What stb_image says went wrong; some of its refusals leave no reason at all.
const char* DecoderReason() {
    const char* reason = stbi_failure_reason();
    return reason && reason[0] ? reason : "not a readable picture";
}

bool Fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

// The whole file, read only when it is a regular file of a size a picture can have (regular_file.h).
bool ReadPictureBytes(const char* path, std::string* bytes, std::string* error) {
    return ReadRegularFile(path, MAX_PICTURE_FILE_BYTES, bytes, error);
}

std::uint32_t Little(const std::string& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Uncompressed pixel rows (the only kind the game's data has) must all be in the file; stb_image would
// read the missing ones as black without a word.
bool CheckBmpLength(const std::string& b, unsigned width, unsigned height, std::string* error) {
    if (b.size() < 30) return Fail(error, "truncated header");
    std::uint32_t pixelsAt = Little(b, 10, 4), headerSize = Little(b, 14, 4);
    bool os2 = headerSize == 12;
    std::uint32_t bits = Little(b, os2 ? 24 : 28, 2);
    std::uint32_t compression = os2 || b.size() < 34 ? 0 : Little(b, 30, 4);
    const std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3;
    if (compression != BI_RGB && compression != BI_BITFIELDS) return true;
    std::uint64_t row = (std::uint64_t{width} * bits + 31) / 32 * 4;
    std::uint64_t needed = std::uint64_t{pixelsAt} + row * height;
    if (needed > b.size())
        return Fail(error, "truncated: its header says " + std::to_string(needed) + " bytes, the file has " +
                               std::to_string(b.size()));
    return true;
}

// The file as the decoder gets it. A PNG's chunks must all end inside the file (stb_image makes room for
// a chunk before it reads it, up to gigabytes for a lying length), and its empty IDAT chunks, which hold
// nothing, are left out (stb_image copies an empty first one into a buffer it has not made yet).
bool PrepareForDecoder(const std::string& b, std::string* bytes, std::string* error) {
    if (b.compare(0, 8, PNG_SIGNATURE, 8) != 0) {
        *bytes = b;
        return true;
    }
    *bytes = b.substr(0, 8);
    for (std::size_t at = 8; at < b.size();) {
        if (b.size() - at < 12) return Fail(error, "truncated: the file ends inside a chunk's header");
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(b[at + i]);
        if (length > b.size() - at - 12)
            return Fail(error, "truncated: a chunk of " + std::to_string(length) +
                                   " bytes runs past the end of the file");
        const bool end = b.compare(at + 4, 4, "IEND") == 0;
        if (length != 0 || b.compare(at + 4, 4, "IDAT") != 0) bytes->append(b, at, 12 + length);
        at += 12 + length;
        if (end) break;
    }
    return true;
}

// The most memory one block of the decoder may take for a picture of w x h in a file of `fileBytes`: the
// file's own bytes, or the inflated rows of 16-bit RGBA with their filter bytes, or the pixels so, with
// room to spare. Deflated rows that inflate past that are no picture of that size.
std::size_t DecodeBytesFor(unsigned w, unsigned h, std::size_t fileBytes) {
    return fileBytes + std::size_t{h} * (std::size_t{w} * 8 + 1) + 65536;
}

// Only the formats the game's data uses, at sizes the file can really hold; `decodeBytes` is the most
// the decoder may then ask for at once.
bool CheckPictureHeader(const std::string& b, std::size_t* decodeBytes, std::string* error) {
    bool png = b.compare(0, 8, PNG_SIGNATURE, 8) == 0;
    bool bmp = b.compare(0, 2, "BM") == 0;
    if (!png && !bmp) return Fail(error, "not a PNG or BMP picture");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(b.data()), static_cast<int>(b.size()), &w, &h,
                               &channels))
        return Fail(error, DecoderReason());
    if (w <= 0 || h <= 0 || unsigned(w) > MAX_PICTURE_SIDE || unsigned(h) > MAX_PICTURE_SIDE)
        return Fail(error, "its header declares " + std::to_string(w) + "x" + std::to_string(h) +
                               " pixels, more than " + std::to_string(MAX_PICTURE_SIDE) + "x" +
                               std::to_string(MAX_PICTURE_SIDE));
    *decodeBytes = DecodeBytesFor(unsigned(w), unsigned(h), b.size());
    if (bmp) return CheckBmpLength(b, unsigned(w), unsigned(h), error);
    if (std::uint64_t(w) * std::uint64_t(h) > b.size() * MAX_DEFLATE_RATIO)
        return Fail(error, "its header declares " + std::to_string(w) + "x" + std::to_string(h) +
                               " pixels, more than the file can hold");
    return true;
}

} // namespace

bool LoadImageFile(const char* path, ImagePixels* image, std::string* error) {
    std::string bytes;
    return ReadPictureBytes(path, &bytes, error) && DecodeImageBytes(bytes, image, error);
}

bool DecodeImageBytes(const std::string& file, ImagePixels* image, std::string* error) {
    std::string bytes;
    std::size_t decodeBytes = 0;
    if (!CheckPictureHeader(file, &decodeBytes, error) || !PrepareForDecoder(file, &bytes, error)) return false;
    int w = 0, h = 0, channels = 0;
    DecoderMemoryLimit limit(decodeBytes);
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) {
        // Refused memory here means the pixels inflated past the declared size: a file made to do so.
        *error = std::strcmp(DecoderReason(), "outofmem") == 0
                     ? "its pixels inflate to more than its declared size holds"
                     : DecoderReason();
        return false;
    }
    image->width = unsigned(w);
    image->height = unsigned(h);
    image->argb.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < image->argb.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        image->argb[i] =
            (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

ImagePixels RescaleImage(const ImagePixels& image, unsigned width, unsigned height) {
    if (width == image.width && height == image.height) return image;
    ImagePixels out;
    out.width = width;
    out.height = height;
    out.argb.resize(std::size_t(width) * height);
    if (image.argb.empty()) return out;
    bool shrinkX = width < image.width, shrinkY = height < image.height;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            Rgba c;
            if (shrinkX && shrinkY) {
                c = BoxSample(image, SpanOf(x, width, image.width), SpanOf(y, height, image.height));
            } else {
                // Centre of the destination pixel in source texel coordinates.
                float fx = (x + 0.5f) * image.width / width - 0.5f;
                float fy = (y + 0.5f) * image.height / height - 0.5f;
                c = BilinearSample(image, fx, fy);
            }
            out.argb[std::size_t(y) * width + x] = Pack(c);
        }
    }
    return out;
}

void ApplyColorKey(ImagePixels* image, std::uint32_t key) {
    for (std::uint32_t& p : image->argb)
        if ((p & 0x00FFFFFFu) == (key & 0x00FFFFFFu)) p = 0;
}
