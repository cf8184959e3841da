// Text for the pictures, drawn with the game's own Japanese font (IPAPGothic, found through fontconfig;
// any font covering Japanese if it is missing), so the labels baked into the menus match the text the
// game draws at run time.
//
// Render() lays out one line of UTF-8 into a coverage mask whose top is the line's ascender; DrawText()
// places such a line by its ink and composites it with an optional shadow, glow and outline.
#pragma once

#include <string>

#include "canvas.h"

namespace datagen {

struct TextStyle {
    float size = 18.0f;    // pixel size of the em
    float bold = 0.0f;     // extra stroke width in pixels
    float slant = 0.0f;    // horizontal shear (0.2 ≈ 11°)
    float stretchX = 1.0f; // horizontal scale of the glyphs
    float tracking = 0.0f; // extra pixels after each character
};

struct TextLook {
    Rgba top = Hex(0xFFFFFF);    // fill at the ink's top …
    Rgba bottom = Hex(0xFFFFFF); // … and at its bottom
    float outline = 0.0f;        // outline width in pixels (0: none)
    Rgba outlineColor = Hex(0x000000);
    float shadowDx = 0.0f, shadowDy = 0.0f, shadowBlur = 0.0f;
    Rgba shadowColor = Hex(0x000000, 0.0f); // alpha 0: no shadow
    float glow = 0.0f;                      // glow radius (0: none)
    Rgba glowColor = Hex(0xFFFFFF, 0.0f);
    float bevel = 0.0f; // bevel radius in pixels (0: flat)
};

inline TextLook Solid(Rgba c) {
    TextLook l;
    l.top = l.bottom = c;
    return l;
}

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextBlock {
    Mask mask;                                                // ascender at row 0
    float advance = 0.0f;                                     // pen advance of the whole line
    int inkTop = 0, inkBottom = 0, inkLeft = 0, inkRight = 0; // ink box within the mask
};

TextBlock RenderText(const std::string& utf8, const TextStyle& style);
float MeasureText(const std::string& utf8, const TextStyle& style);

// Draws one line so that its ink box is aligned to (x, y) as asked. Returns the ink box's width.
float DrawText(Canvas& canvas, const std::string& utf8, const TextStyle& style, const TextLook& look, float x,
               float y, HAlign h = HAlign::Left, VAlign v = VAlign::Top);

// The path of the font in use (for messages).
const std::string& FontPath();

} // namespace datagen
