// The contact sheet: every picture the generator wrote, on a checkerboard so transparency shows, with
// its path under it; white-keyed pictures are shown as the game sees them (white cut out). Model
// textures follow in a second section. It is a tool for people checking the art, not game data.
#include "generators.h"
#include "panel_style.h"
#include "tasks.h"

namespace datagen {
namespace {

struct Placed {
    const WrittenPicture* pic;
    int x, y, w, h;
};

// Pixel of the picture as the game shows it (white cut out of the keyed ones), sampled at the centre of
// the sheet pixel's footprint.
Rgba SamplePicture(const WrittenPicture& p, int sx, int sy, int w, int h) {
    int x = std::min(p.width - 1, (2 * sx + 1) * p.width / (2 * w));
    int y = std::min(p.height - 1, (2 * sy + 1) * p.height / (2 * h));
    std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    if (p.whiteKeyed && p.rgba[i] == 255 && p.rgba[i + 1] == 255 && p.rgba[i + 2] == 255) return {};
    return {p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f, p.rgba[i + 2] / 255.0f, p.rgba[i + 3] / 255.0f};
}

std::string Label(const WrittenPicture& p) {
    std::string name = p.path.substr(p.path.find_last_of('/') + 1);
    name += "  " + std::to_string(p.width) + "×" + std::to_string(p.height);
    if (p.whiteKeyed) name += " (white key)";
    return name;
}

const TextStyle& LabelStyle() {
    static const TextStyle st = [] {
        TextStyle s;
        s.size = 12;
        return s;
    }();
    return st;
}

int LabelWidth(const WrittenPicture& p) {
    return static_cast<int>(MeasureText(Label(p), LabelStyle())) + 4;
}

} // namespace

void WriteContactSheet(const DataOut& out, const std::filesystem::path& file) {
    const int sheetW = 1600, gap = 14, label = 18, maxW = 480;
    std::vector<const WrittenPicture*> all = out.Pictures();
    std::vector<Placed> placed;
    std::vector<std::pair<int, std::string>> headers;
    int x = gap, y = 40, rowH = 0;
    for (int section = 0; section < 2; ++section) {
        if (section == 1) {
            x = gap;
            y += rowH + gap + 30;
            rowH = 0;
        }
        headers.push_back(
            {y - 30, section == 0 ? "Pictures (data/image)" : "Model textures (data/xfile/Texture)"});
        for (const WrittenPicture* p : all) {
            if (out.IsTexture(*p) != (section == 1)) continue;
            int w = p->width, h = p->height;
            if (w > maxW) {
                h = h * maxW / w;
                w = maxW;
            }
            if (section == 1 && std::max(w, h) > 128) { // textures: a thumbnail is enough
                int m = std::max(w, h);
                w = w * 128 / m;
                h = h * 128 / m;
            }
            int up = std::max(1, std::min(8, 48 / std::max(1, std::max(w, h)))); // tiny ones enlarged
            w *= up;
            h *= up;
            if (x + w > sheetW - gap) {
                x = gap;
                y += rowH + label + gap;
                rowH = 0;
            }
            placed.push_back({p, x, y, w, h});
            x += std::max(w, LabelWidth(*p)) + gap;
            rowH = std::max(rowH, h);
        }
    }
    const int sheetH = y + rowH + label + gap;
    // Composed straight into 8-bit RGB: the sheet is large, and a float canvas of it would dwarf
    // everything else the generator holds.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(sheetW) * sheetH * 3, 0x2A);
    auto put = [&](int px, int py, Rgba p) {
        if (px < 0 || py < 0 || px >= sheetW || py >= sheetH) return;
        std::size_t i = (static_cast<std::size_t>(py) * sheetW + px) * 3;
        for (float v : {p.r, p.g, p.b})
            rgb[i++] = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
    };
    std::vector<std::function<void()>> tiles;
    for (const Placed& pl : placed)
        tiles.emplace_back([&put, pl] {
            for (int j = 0; j < pl.h; ++j)
                for (int i = 0; i < pl.w; ++i) {
                    bool dark = ((i / 8) + (j / 8)) & 1;
                    Rgba bg = dark ? Hex(0x6A6A6A) : Hex(0x9A9A9A);
                    Rgba p = SamplePicture(*pl.pic, i, j, pl.w, pl.h);
                    put(pl.x + i, pl.y + j, Mix(bg, WithAlpha(p, 1.0f), p.a));
                }
        });
    RunAll(tiles);
    // Text: each line drawn on a small strip of the sheet's background, then copied in.
    auto text = [&](const std::string& t, const TextStyle& st, int tx, int ty) {
        int width = std::min(sheetW - tx, static_cast<int>(MeasureText(t, st)) + 12);
        Canvas strip(width, static_cast<int>(st.size * 1.6f), Hex(0x2A2C2E));
        DrawText(strip, t, st, Solid(Hex(0xE8E8E0)), 0, 2, HAlign::Left, VAlign::Top);
        for (int j = 0; j < strip.Height(); ++j)
            for (int i = 0; i < strip.Width(); ++i) put(tx + i, ty + j, strip.At(i, j));
    };
    TextStyle hs;
    hs.size = 18;
    hs.bold = 0.5f;
    for (const auto& [hy, title] : headers) text(title, hs, gap, hy + 4);
    for (const Placed& pl : placed) {
        text(Label(*pl.pic), LabelStyle(), pl.x, pl.y + pl.h + 1);
    }
    WritePngFileStored(file, sheetW, sheetH, rgb.data());
}

} // namespace datagen
