// RIFF and WAVE files built byte by byte for the sound tests: chunks with their padding byte, format
// chunks of any tag, and a temporary folder to write them into.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace riff {

inline std::string U16(unsigned value) {
    return {char(value & 0xFF), char((value >> 8) & 0xFF)};
}
inline std::string U32(std::uint32_t value) {
    return U16(value & 0xFFFF) + U16(value >> 16);
}

// A chunk: id, size, payload and the padding byte after an odd payload.
inline std::string Chunk(const std::string& id, const std::string& payload) {
    std::string chunk = id + U32(static_cast<std::uint32_t>(payload.size())) + payload;
    if (payload.size() % 2) chunk += '\0';
    return chunk;
}

// A RIFF or LIST chunk: its form type then the chunks inside.
inline std::string List(const std::string& id, const std::string& form, const std::string& body) {
    return Chunk(id, form + body);
}

inline std::string PcmFormat(unsigned channels, unsigned rate, unsigned bits) {
    const unsigned block = channels * bits / 8;
    return Chunk("fmt ", U16(1) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits));
}

// A format of any other tag, with its extra-size field and extra bytes.
inline std::string ExtendedFormat(unsigned tag, unsigned channels, unsigned rate, unsigned bits,
                                  const std::string& extra) {
    const unsigned block = channels * bits / 8;
    return Chunk("fmt ", U16(tag) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits) +
                             U16(static_cast<unsigned>(extra.size())) + extra);
}

inline std::string Wave(const std::string& body) {
    return List("RIFF", "WAVE", body);
}

inline std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string bytes;
    for (std::int16_t s : samples) bytes += U16(static_cast<std::uint16_t>(s));
    return bytes;
}

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() / ("velkaro_riff_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace riff
