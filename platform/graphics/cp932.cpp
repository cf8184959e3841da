// CP932 (Shift-JIS) to UTF-8 and back through iconv, as the game's texts need.
//
// A byte sequence iconv cannot convert becomes '?' and conversion goes on after it; a double-byte
// character cut off at the end of the input (a byte count that ends inside one) is dropped.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/graphics/font.h"

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // `skip` tells how many input bytes a character iconv rejects takes (at least one).
    template <typename Skip> std::string Convert(const std::string& input, Skip skip) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t result = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
            out.append(buffer, std::size_t(dst - buffer));
            if (result != std::size_t(-1)) continue;
            if (errno == E2BIG) continue;
            if (errno == EINVAL) break;
            std::size_t n = std::min(inLeft, skip(reinterpret_cast<const unsigned char*>(in), inLeft));
            in += n;
            inLeft -= n;
            out.push_back('?');
        }
        return out;
    }

private:
    iconv_t cd_;
};

std::size_t Cp932CharLength(const unsigned char* p, std::size_t left) {
    bool lead = (p[0] >= 0x81 && p[0] <= 0x9F) || (p[0] >= 0xE0 && p[0] <= 0xFC);
    return lead && left >= 2 ? 2 : 1;
}

std::size_t Utf8CharLength(const unsigned char* p, std::size_t left) {
    std::size_t n = 1;
    while (n < left && (p[n] & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
    static Converter converter("UTF-8", "CP932");
    return converter.Convert(cp932, Cp932CharLength);
}

std::string Utf8ToCp932(const std::string& utf8) {
    static Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, Utf8CharLength);
}
