// The WAV writer (see wav_writer.h): a 16-byte "fmt " chunk of PCM and one "data" chunk.
#include "wav_writer.h"

#include <cstdint>

namespace datagen {
namespace {

// Converts float samples to 16-bit integers and wraps them in a 44-byte header. Both WriteWav
// overloads pass their samples through ToPcm to Write, which builds the whole file in memory and
// hands it to DataOut in one call. ToPcm clamps before it scales, because casting a float beyond
// the 16-bit range is undefined; 1.0 becomes 32767 and -1.0 becomes -32767.
std::int16_t ToPcm(float v) {
    float s = std::round(std::max(-1.0f, std::min(1.0f, v)) * 32767.0f);
    return static_cast<std::int16_t>(s);
}

void Write(DataOut& out, const std::string& rel, int channels, int rate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> f;
    f.reserve(44 + samples.size() * 2);
    // RIFF numbers are little-endian; shifting gives that on any host, so 0x1234 goes out as 34
    // 12.
    auto u16 = [&](std::uint32_t v) {
        f.push_back(static_cast<std::uint8_t>(v));
        f.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // Counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data header,
    // then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    out.Bytes(rel, f);
}

} // namespace

void WriteWav(DataOut& out, const std::string& rel, const std::vector<float>& mono) {
    std::vector<std::int16_t> s;
    s.reserve(mono.size());
    for (float v : mono) s.push_back(ToPcm(v));
    Write(out, rel, 1, kRate, s);
}

void WriteWav(DataOut& out, const std::string& rel, const Stereo& st, int rate) {
    std::vector<std::int16_t> s;
    s.reserve(st.Size() * 2);
    // Frames are interleaved left first; both channels are read up to st.Size().
    for (std::size_t i = 0; i < st.Size(); ++i) {
        s.push_back(ToPcm(st.l[i]));
        s.push_back(ToPcm(st.r[i]));
    }
    Write(out, rel, 2, rate, s);
}

} // namespace datagen
