// Words in their boxes (worded.h).
#include "worded.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "panel_style.h"

namespace datagen {
namespace {

// Looks up a word by its context, works out where its ink will land, shrinks it by one pixel if it
// leaves its box, and draws it. DrawWord and CellWord both go through FittedStyle, which records
// the outcome in the DataOut of that language. WriteFitReport later gathers these records from the
// languages it is given, so it has to run after the drawing is finished.
struct Ink {
    float x0, y0, x1, y1;
};

// Where DrawText puts the ink of `text` for the same arguments.
Ink PlacedInk(const std::string& text, const TextStyle& style, float x, float y, HAlign h, VAlign v) {
    TextBlock tb = RenderText(text, style);
    float w = static_cast<float>(tb.inkRight - tb.inkLeft), hgt = static_cast<float>(tb.inkBottom - tb.inkTop);
    // Alignment goes by the ink's width, not the pen advance.
    float left = h == HAlign::Left ? x : (h == HAlign::Center ? x - w * 0.5f : x - w);
    float top = v == VAlign::Top ? y : (v == VAlign::Middle ? y - hgt * 0.5f : y - hgt);
    // Ink starts on whole pixels: 31 wide and centred on 100, it starts at 84.5, which rounds to
    // 85, and ends at 116.
    left = std::round(left);
    top = std::round(top);
    return {left, top, left + w, top + hgt};
}

bool Inside(const Ink& ink, const Box& box) {
    return ink.x0 >= box.x0 && ink.y0 >= box.y0 && ink.x1 <= box.x1 && ink.y1 <= box.y1;
}

// The layout's size, or one smaller where that leaves the box; recorded either way.
TextStyle FittedStyle(DataOut& out, const std::string& context, const std::string& text, TextStyle style, float x,
                      float y, HAlign h, VAlign v, Box box) {
    Ink ink = PlacedInk(text, style, x, y, h, v);
    // Just one step down is tried: 18 becomes 17, and if 17 still overflows it is used all the
    // same and recorded as not fitting.
    if (!Inside(ink, box)) {
        style.size -= 1;
        ink = PlacedInk(text, style, x, y, h, v);
    }
    out.RecordFit({context, style.size, Inside(ink, box), {ink.x0, ink.y0, ink.x1, ink.y1},
                   {box.x0, box.y0, box.x1, box.y1}});
    return style;
}

} // namespace

const std::string& DataOut::Word(const std::string& context) const {
    auto found = texts_.find(context);
    if (found == texts_.end()) {
        std::fprintf(stderr, "datagen: the texts in '%s' have no '%s'\n", language_.c_str(), context.c_str());
        std::exit(1);
    }
    return found->second;
}

void DataOut::RecordFit(TextFit fit) {
    // Words may be drawn on several threads, so this append and the copy made in Fits take the
    // same lock.
    std::lock_guard<std::mutex> lock(mutex_);
    fits_.push_back(std::move(fit));
}

std::vector<TextFit> DataOut::Fits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TextFit> fits = fits_;
    // Records arrive in the order the threads produce them; sorting the copy by context keeps that
    // order out of the report.
    std::sort(fits.begin(), fits.end(), [](const TextFit& a, const TextFit& b) { return a.context < b.context; });
    return fits;
}

float DrawWord(DataOut& out, Canvas& c, const std::string& context, const TextStyle& style, const TextLook& look,
               float x, float y, HAlign h, VAlign v, Box box) {
    const std::string& text = out.Word(context);
    return DrawText(c, text, FittedStyle(out, context, text, style, x, y, h, v, box), look, x, y, h, v);
}

void CellWord(DataOut& out, Canvas& c, const std::string& context, float x0, float y0, float x1, float y1,
              float size, const TextLook& look) {
    const std::string& text = out.Word(context);
    // As CellLabel sets it out.
    TextStyle st;
    st.size = size;
    st.bold = 0.4f;
    // The centre has to agree with CellLabel's, or the recorded ink would not be the drawn ink; a
    // cell from 10 to 41 has its centre at 25.5, rounded to 26.
    float cx = std::round((x0 + x1) * 0.5f), cy = std::round((y0 + y1) * 0.5f);
    TextStyle used = FittedStyle(out, context, text, st, cx, cy, HAlign::Center, VAlign::Middle,
                                 {x0 + 3, y0 + 3, x1 - 3, y1 - 3});
    // Of the fitted style only the size is handed on; the bold set above serves the measuring.
    CellLabel(c, text, x0, y0, x1, y1, used.size, look);
}

void WriteFitReport(const std::vector<const DataOut*>& languages, const std::filesystem::path& file) {
    std::ofstream report(file, std::ios::trunc);
    for (const DataOut* language : languages)
        for (const TextFit& f : language->Fits()) {
            char line[512];
            std::snprintf(line, sizeof line, "%s\t%s\t%.0f\t%s\tink %.0f %.0f %.0f %.0f\tbox %.0f %.0f %.0f %.0f\n",
                          language->Language().c_str(), f.context.c_str(), f.size, f.fits ? "fits" : "OVERFLOWS",
                          f.ink[0], f.ink[1], f.ink[2], f.ink[3], f.box[0], f.box[1], f.box[2], f.box[3]);
            report << line;
        }
    // A stream that failed to open stays failed through the loop, so it is caught here.
    if (!report) {
        std::fprintf(stderr, "datagen: cannot write %s\n", file.string().c_str());
        std::exit(1);
    }
}

} // namespace datagen
