// Where the generator writes: paths relative to the data folder, folders made as needed, and a record of
// every picture written so the contact sheet can show them all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/files/po_file.h"

namespace datagen {

// A picture as it was written (8-bit RGBA, top row first).
struct WrittenPicture {
    std::string path; // relative to the data folder
    int width = 0, height = 0;
    bool whiteKeyed = false;
    std::vector<std::uint8_t> rgba;
};

// How one text drawn into a picture sat in the box it belongs in.
struct TextFit {
    std::string context;
    float size = 0;     // the size it was drawn at: the layout's, or one smaller where that did not fit
    bool fits = false;  // its ink inside the box at that size
    float ink[4] = {};  // left, top, right, bottom
    float box[4] = {};
};

class DataOut {
public:
    explicit DataOut(std::filesystem::path root) : root_(std::move(root)) {}
    // The pictures of one language: its words from its table of texts.
    DataOut(std::filesystem::path root, std::string language, PoTexts texts)
        : root_(std::move(root)), language_(std::move(language)), texts_(std::move(texts)) {}

    const std::filesystem::path& Root() const { return root_; }
    const std::string& Language() const { return language_; }
    // The language's text for a context; a table without it stops the generator, naming both.
    const std::string& Word(const std::string& context) const;
    void RecordFit(TextFit fit);
    // In context order.
    std::vector<TextFit> Fits() const;

    // RGBA PNG; fully transparent pixels take the colour of their neighbours so that filtering at the
    // edges of a shape does not darken it. `opaque` writes RGB only.
    void Png(const std::string& rel, const Canvas& c, bool opaque = false);
    // The same RGBA PNG at any path, kept off the contact sheet: pictures for the desktop, not the game.
    void PngOutside(const std::filesystem::path& file, const Canvas& c);
    // A picture the game loads with the white colour key: written as is, no dithering, so pure white
    // stays pure white. PNG or BMP by the extension.
    void KeyedPicture(const std::string& rel, const Canvas& c);
    // 24-bit BMP (the alpha is dropped: composite first).
    void Bmp(const std::string& rel, const Canvas& c);
    void Bytes(const std::string& rel, const std::vector<std::uint8_t>& data);
    void Text(const std::string& rel, const std::string& text);
    // The same at any path (the desktop's scalable icon).
    void TextOutside(const std::filesystem::path& file, const std::string& text);

    // In path order, whatever order the generator's threads wrote them in.
    std::vector<const WrittenPicture*> Pictures() const;
    // Model textures are listed apart, for the second half of the contact sheet.
    bool IsTexture(const WrittenPicture& p) const { return p.path.rfind("xfile/", 0) == 0; }

private:
    std::filesystem::path Prepare(const std::string& rel) const;
    std::vector<std::uint8_t> Quantise(const Canvas& c, bool dither) const;
    void WriteBmp(const std::string& rel, const Canvas& c, bool keyed);
    void Record(const std::string& rel, int w, int h, bool keyed, std::vector<std::uint8_t> rgba);

    std::filesystem::path root_;
    std::string language_;
    PoTexts texts_;
    mutable std::mutex mutex_;
    std::vector<WrittenPicture> pictures_;
    std::vector<TextFit> fits_;
};

// Writes a PNG file of 8-bit RGBA (or RGB when channels is 3) pixels. Exits on failure.
void WritePngFile(const std::filesystem::path& path, int w, int h, int channels, const std::uint8_t* data);
// An uncompressed RGB PNG: large, but written in no time (the contact sheet).
void WritePngFileStored(const std::filesystem::path& path, int w, int h, const std::uint8_t* rgb);

} // namespace datagen
