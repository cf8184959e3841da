// fontconfig look-up and FreeType rasterisation of the game's typeface.
#include "platform/graphics/internal/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

#include "platform/files/regular_file.h"

namespace {

// The largest CJK collections are some tens of megabytes.
constexpr std::size_t MAX_FONT_FILE_BYTES = std::size_t{256} << 20;

// The file of the best match for `pattern` when `accept` says it is what was asked for.
template <typename Accept> std::string MatchFile(FcPattern* pattern, Accept accept) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && accept(match) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

bool CoversJapanese(FcPattern* match) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// IPAPGothic by name, else whatever covers Japanese best; empty when neither is installed.
std::string FindGothic() {
    FcPattern* named = FcPatternCreate();
    FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>("IPAPGothic"));
    std::string file = MatchFile(named, [](FcPattern* m) { return HasFamily(m, "IPAPGothic"); });
    if (!file.empty()) return file;
    FcPattern* japanese = FcPatternCreate();
    FcPatternAddString(japanese, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddString(japanese, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    return MatchFile(japanese, CoversJapanese);
}

} // namespace

// fontconfig loses a few hundred bytes parsing its own configuration, once per process, and libgettextpo
// a copy of the file's name for each message of a table of texts it reads (po_file_free leaves them);
// the leak checker of sanitizer builds is told so, and stays quiet about those alone. This is the one
// list of the process, here because every program that reads a table also draws text.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libgettextpo.so\n";
}

// The leak checker's table of the suppressions it used goes to stderr at every exit, where the game's
// own messages are read (and counted by the tests); it is left out.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The address sanitizer follows the dynamic TLS blocks of Mesa's threads by a guess at glibc's layout
// that today's glibc no longer matches: now and then it takes a block's neighbour for its header and
// hands the leak checker a range that is not mapped, and the checker's tracer dies at exit (about one
// run in fifteen under load). Those blocks stay reachable through the threads' own vectors, so the
// guess is left out and the check at exit sees the same memory.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

std::string FindJapaneseGothicFile() {
    // The fonts of a machine do not change while the game runs; ask fontconfig once.
    static const std::string file = [] {
        std::string found;
        if (FcInit()) found = FindGothic();
        return found;
    }();
    return file;
}

FontFace::~FontFace() {
    Close();
}

void FontFace::Close() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    face_ = nullptr;
    library_ = nullptr;
}

bool FontFace::Open(const std::string& path, int cellHeight, float scale) {
    Close();
    if (FT_Init_FreeType(&library_) != 0) return false;
    // Checked first, as every outside file is (regular_file.h); FreeType then opens the very file checked.
    RegularFile file;
    std::string why;
    if (!file.Open(path, MAX_FONT_FILE_BYTES, &why)) return false;
    if (FT_New_Face(library_, file.NameOfOpenFile().c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = FT_Long(std::lround(cellHeight * scale * 64));
    if (FT_Request_Size(face_, &request) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
        return false;
    }
    ascender_ = int(std::lround(face_->size->metrics.ascender / 64.0));
    return true;
}

bool FontFace::Load(char32_t codePoint) {
    if (!face_) return false;
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(codePoint));
    if (index == 0) return false;
    // Light hinting sharpens the rows without bending the proportional advances.
    return FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0;
}

std::int32_t FontFace::Advance(char32_t codePoint) {
    return Load(codePoint) ? std::int32_t(face_->glyph->advance.x) : 0;
}

bool FontFace::Render(char32_t codePoint, GlyphBitmap* out) {
    if (!Load(codePoint)) return false;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    out->width = int(bitmap.width);
    out->rows = int(bitmap.rows);
    out->left = face_->glyph->bitmap_left;
    out->top = face_->glyph->bitmap_top;
    out->advance = std::int32_t(face_->glyph->advance.x);
    out->coverage.resize(std::size_t(out->width) * out->rows);
    for (int y = 0; y < out->rows; ++y)
        std::memcpy(out->coverage.data() + std::size_t(y) * out->width,
                    bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch, std::size_t(out->width));
    return true;
}
