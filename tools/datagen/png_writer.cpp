// PNG and BMP files of the generator's pictures (see data_out.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "data_out.h"

// stb is a third-party header: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace datagen {
namespace {

// Turns float canvases into 8-bit pixels, writes them as PNG or 24-bit BMP files, and writes plain
// bytes and text. A picture passes through Quantise, is then flattened, keyed or edge-bled as its
// kind requires, gets its folder from Prepare and is written. Png, KeyedPicture and Bmp also hand
// their pixels to Record, which keeps them in memory for Pictures under a mutex; the Outside
// methods skip both the root folder and the record. A failed write prints a message and ends the
// process, so callers get no error to check.
constexpr float kBayer4[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

std::uint8_t ToByte(float v, float dither) {
    // The dither is in byte units, so it must come after scaling: 0.5 becomes 127.5, and offsets
    // of +0.4 and -0.4 turn that into 128 and 127. The second clamp keeps the cast within a byte.
    float s = Clamp01(v) * 255.0f + dither;
    s = std::max(0.0f, std::min(255.0f, std::round(s)));
    return static_cast<std::uint8_t>(s);
}

// Transparent pixels borrow the colour of covered neighbours, a few pixels deep.
void BleedEdges(std::vector<std::uint8_t>& px, int w, int h) {
    // Quantise leaves invisible pixels black, which texture filtering would mix into the visible
    // edge as a dark fringe. Alpha is not touched here, so the borrowed colours stay invisible.
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] != 0;
    for (int pass = 0; pass < 4; ++pass) {
        // A pass reads the old arrays and writes to copies. Filling in place would let a colour
        // run along the scan direction in a single pass instead of growing one pixel per pass.
        std::vector<std::uint8_t> next = known;
        std::vector<std::uint8_t> out = px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        std::size_t j = static_cast<std::size_t>(yy) * w + xx;
                        if (!known[j]) continue;
                        r += px[j * 4];
                        g += px[j * 4 + 1];
                        b += px[j * 4 + 2];
                        ++n;
                    }
                // Without a known neighbour there is nothing to average, and dividing by n would
                // fail; a later pass may still reach the pixel.
                if (n == 0) continue;
                out[i * 4] = static_cast<std::uint8_t>(r / n);
                out[i * 4 + 1] = static_cast<std::uint8_t>(g / n);
                out[i * 4 + 2] = static_cast<std::uint8_t>(b / n);
                next[i] = 1;
            }
        px.swap(out);
        known.swap(next);
    }
}

} // namespace

void WritePngFile(const std::filesystem::path& path, int w, int h, int channels, const std::uint8_t* data) {
    // Rows must be tightly packed, as the stride is given as w * channels. stb returns 0 on
    // failure.
    if (stbi_write_png(path.string().c_str(), w, h, channels, data, w * channels) == 0) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
}

// A light search and one fixed row filter: the files come out a little larger than stb's defaults would
// make them and are written several times faster. Set before any thread starts writing.
struct CompressionLevel {
    // Both settings are stb globals that affect the whole program, and this runs during static
    // initialisation.
    CompressionLevel() {
        stbi_write_png_compression_level = 1;
        stbi_write_force_png_filter = 1; // "sub": no trial of all five filters per row
    }
} const kCompressionLevel;

// Builds an uncompressed RGB PNG by hand, which trades file size for speed. The caller must supply
// w * h * 3 tightly packed bytes.
void WritePngFileStored(const std::filesystem::path& path, int w, int h, const std::uint8_t* rgb) {
    std::uint32_t crcTable[256];
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Standard reflected CRC-32 table: one entry per byte value, so the checksum below
        // advances a byte at a time.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        v.insert(v.end(), {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
                           static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x)});
    };
    // The length counts the data alone, while the CRC covers the type and the data, so start is
    // taken after the length is written. The type must have four characters.
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(file, static_cast<std::uint32_t>(data.size()));
        std::size_t start = file.size();
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = start; i < file.size(); ++i) crc = crcTable[(crc ^ file[i]) & 0xFF] ^ (crc >> 8);
        be32(file, crc ^ 0xFFFFFFFFu);
    };
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(w));
    be32(ihdr, static_cast<std::uint32_t>(h));
    // Bit depth 8 and colour type 2 (RGB), then the default compression, filter and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    // zlib stream of stored blocks, each row with filter byte 0.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb + static_cast<std::size_t>(y) * w * 3,
                   rgb + static_cast<std::size_t>(y + 1) * w * 3);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t pos = 0; pos < raw.size();) {
        // A stored block holds its length in 16 bits, hence the limit. An image 100 wide and 300
        // high has 300 * 301 = 90300 raw bytes and splits into blocks of 65535 and 24765.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        // The leading byte is 1 on the last block and 0 before it; the length follows low byte
        // first, then its complement, unlike the big-endian numbers of PNG itself.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    }
    // Adler-32 runs over the raw rows with their filter bytes, not over the block headers, and
    // closes the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::size_t pos = 0; pos < raw.size();) {
        std::size_t end = std::min(raw.size(), pos + 5552); // the most bytes before the sums can overflow
        for (; pos < end; ++pos) {
            a += raw[pos];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    be32(z, (b << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open shows up here too, because writing to a failed stream leaves it failed.
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
}

std::filesystem::path DataOut::Prepare(const std::string& rel) const {
    // rel must be relative: joining an absolute path would discard root_.
    std::filesystem::path p = root_ / rel;
    std::error_code ec; // another thread may make the same folder at the same moment
    std::filesystem::create_directories(p.parent_path(), ec);
    // The folder's existence decides, not ec, so losing the race to another thread is no error.
    if (!std::filesystem::is_directory(p.parent_path())) {
        std::fprintf(stderr, "datagen: cannot make the folder %s\n", p.parent_path().string().c_str());
        std::exit(1);
    }
    return p;
}

void DataOut::PngOutside(const std::filesystem::path& file, const Canvas& c) {
    std::error_code ec;
    // The error is ignored because a missing folder makes the write below fail and exit.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<std::uint8_t> px = Quantise(c, true);
    BleedEdges(px, c.Width(), c.Height());
    WritePngFile(file, c.Width(), c.Height(), 4, px.data());
}

std::vector<std::uint8_t> DataOut::Quantise(const Canvas& c, bool dither) const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c.Width()) * c.Height() * 4);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba& p = c.At(x, y);
            // Spreads the offsets evenly from -0.469 to 0.469, too little to change pure black or
            // white. A flat level of 100.25 becomes 101 in 4 of 16 pixels and 100 in the rest,
            // which keeps the average. The three colours share one offset, so greys stay grey.
            float d = dither ? (kBayer4[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f : 0.0f;
            std::size_t i = (static_cast<std::size_t>(y) * c.Width() + x) * 4;
            px[i] = ToByte(p.r, d);
            px[i + 1] = ToByte(p.g, d);
            px[i + 2] = ToByte(p.b, d);
            // Alpha gets no dither, so even coverage does not turn speckled.
            px[i + 3] = ToByte(p.a, 0.0f);
            if (px[i + 3] == 0) px[i] = px[i + 1] = px[i + 2] = 0;
        }
    return px;
}

void DataOut::Record(const std::string& rel, int w, int h, bool keyed, std::vector<std::uint8_t> rgba) {
    // Pictures may be recorded from several threads at once.
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_.push_back({rel, w, h, keyed, std::move(rgba)});
}

std::vector<const WrittenPicture*> DataOut::Pictures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const WrittenPicture*> out;
    // The pointers lead into pictures_ itself, so they must not outlive this object.
    for (const WrittenPicture& p : pictures_) out.push_back(&p);
    // Sorting by path hides the order in which threads happened to finish.
    std::sort(out.begin(), out.end(),
              [](const WrittenPicture* a, const WrittenPicture* b) { return a->path < b->path; });
    return out;
}

void DataOut::Png(const std::string& rel, const Canvas& c, bool opaque) {
    // A single pixel has no neighbours to balance its offset and would just be shifted by -0.469:
    // 127.5 would give 127 instead of 128.
    std::vector<std::uint8_t> px = Quantise(c, c.Width() * c.Height() > 1);
    if (opaque) {
        std::vector<std::uint8_t> rgb;
        rgb.reserve(px.size() / 4 * 3);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            // Flatten over black, so any stray transparency cannot show through.
            float a = static_cast<float>(px[i + 3]) / 255.0f;
            for (int k = 0; k < 3; ++k)
                rgb.push_back(static_cast<std::uint8_t>(std::lround(static_cast<float>(px[i + k]) * a)));
            // The flattened colour goes back into px so that the recorded picture matches the
            // file. A value of 200 at alpha 128 becomes 100 in both.
            px[i] = rgb[rgb.size() - 3];
            px[i + 1] = rgb[rgb.size() - 2];
            px[i + 2] = rgb[rgb.size() - 1];
            px[i + 3] = 255;
        }
        WritePngFile(Prepare(rel), c.Width(), c.Height(), 3, rgb.data());
    } else {
        // Bleeding works on a copy, so the record keeps black under transparent pixels while the
        // file gets the borrowed colours.
        std::vector<std::uint8_t> file = px;
        BleedEdges(file, c.Width(), c.Height());
        WritePngFile(Prepare(rel), c.Width(), c.Height(), 4, file.data());
    }
    Record(rel, c.Width(), c.Height(), false, std::move(px));
}

void DataOut::KeyedPicture(const std::string& rel, const Canvas& c) {
    // Dither is off so that flat colours stay one exact value.
    std::vector<std::uint8_t> px = Quantise(c, false);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Anything not opaque becomes key white: the loader only knows "white" and "not white".
        if (px[i + 3] < 128) px[i] = px[i + 1] = px[i + 2] = 255;
        // Alpha 127 turns into key white, while 128 keeps its colour unblended and becomes opaque.
        // A drawn pixel of pure white cannot be told from the key.
        px[i + 3] = 255;
    }
    bool bmp = rel.size() > 4 && rel.substr(rel.size() - 4) == ".bmp";
    if (bmp) {
        // WriteBmp takes a canvas and quantises it again; a byte divided by 255 comes back as the
        // same byte, so key white survives. It also records the picture, hence the early return.
        Canvas flat(c.Width(), c.Height());
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                std::size_t i = (static_cast<std::size_t>(y) * c.Width() + x) * 4;
                flat.At(x, y) = {static_cast<float>(px[i]) / 255.0f, static_cast<float>(px[i + 1]) / 255.0f,
                                 static_cast<float>(px[i + 2]) / 255.0f, 1.0f};
            }
        WriteBmp(rel, flat, true);
        return;
    }
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < px.size(); i += 4) rgb.insert(rgb.end(), {px[i], px[i + 1], px[i + 2]});
    WritePngFile(Prepare(rel), c.Width(), c.Height(), 3, rgb.data());
    Record(rel, c.Width(), c.Height(), true, std::move(px));
}

void DataOut::Bmp(const std::string& rel, const Canvas& c) {
    WriteBmp(rel, c, false);
}

void DataOut::WriteBmp(const std::string& rel, const Canvas& c, bool keyed) {
    const int w = c.Width(), h = c.Height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and gets 16.
    const int stride = (w * 3 + 3) & ~3;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * h);
    std::vector<std::uint8_t> f;
    // BMP numbers are little-endian, so u32 emits its low half first.
    auto u16 = [&](std::uint32_t v) {
        f.push_back(static_cast<std::uint8_t>(v));
        f.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    f.push_back('B');
    f.push_back('M');
    // The 54 bytes are the 14-byte file header plus the 40-byte info header, and also the offset
    // of the pixels.
    u32(54 + imageSize);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(h));
    u16(1);
    u16(24);
    u32(0);
    u32(imageSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    std::vector<std::uint8_t> px = Quantise(c, false);
    // A positive height in the header means rows stored bottom up, so this loop must run
    // backwards.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            // Stored as blue, green, red. Alpha is dropped without blending.
            f.insert(f.end(), {px[i + 2], px[i + 1], px[i]});
        }
        for (int p = w * 3; p < stride; ++p) f.push_back(0);
    }
    Bytes(rel, f);
    // The file carries no alpha, so the recorded copy is made opaque to match.
    for (std::size_t i = 0; i < px.size(); i += 4) px[i + 3] = 255;
    Record(rel, w, h, keyed, std::move(px));
}

namespace {

void WriteFile(const std::filesystem::path& p, const char* data, std::size_t size) {
    // Binary mode keeps line endings as given, and an existing file is replaced.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", p.string().c_str());
        std::exit(1);
    }
}

} // namespace

void DataOut::Bytes(const std::string& rel, const std::vector<std::uint8_t>& data) {
    WriteFile(Prepare(rel), reinterpret_cast<const char*>(data.data()), data.size());
}

void DataOut::Text(const std::string& rel, const std::string& text) {
    Bytes(rel, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void DataOut::TextOutside(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    WriteFile(file, text.data(), text.size());
}

} // namespace datagen
