// The shared look of the 2D pictures: bevelled olive-steel panels with cut corners, recessed instrument
// screens in phosphor green, amber labels and the pulsing highlight cells of the menus. Every menu
// picture is built from these so the garage reads as one machine.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "text_render.h"

namespace datagen {

namespace palette {
inline const Rgba kSteel = Hex(0x4A5042);      // panel face
inline const Rgba kSteelLight = Hex(0x8E9677); // bevel highlight
inline const Rgba kSteelDark = Hex(0x1C1F18);  // bevel shadow and outer edge
inline const Rgba kScreen = Hex(0x0C1710);     // recessed screen
inline const Rgba kPhosphor = Hex(0x7CFFA0);   // instrument green
inline const Rgba kPhosphorDim = Hex(0x2F7A48);
inline const Rgba kAmber = Hex(0xFFB347); // labels and highlights
inline const Rgba kAmberDeep = Hex(0xD9731E);
inline const Rgba kText = Hex(0xE8EBDC); // plain text
inline const Rgba kHazard = Hex(0xE0A526);
inline const Rgba kRed = Hex(0xE8452C);
} // namespace palette

struct PanelOptions {
    Rgba face = palette::kSteel;
    float chamfer = 10.0f; // size of the cut corners
    float bevel = 3.0f;    // width of the lit and shaded rims
    bool rivets = true;
    float rivetInset = 9.0f;
    float rivetSpacing = 0.0f; // 0: corners only
    std::uint32_t seed = 1;
};

// Distance to a box with cut corners (negative inside).
float SdChamferBox(float px, float py, float x0, float y0, float x1, float y1, float chamfer);

// A bevelled steel plate filling the box.
void MetalPanel(Canvas& c, float x0, float y0, float x1, float y1, const PanelOptions& o = {});
// A recessed screen: dark green glass with an inner shadow and faint scanlines.
void ScreenInset(Canvas& c, float x0, float y0, float x1, float y1, float radius = 4.0f, bool grid = false);
// A recessed dark field for numbers (prices, results).
void ValueInset(Canvas& c, float x0, float y0, float x1, float y1);
void Rivet(Canvas& c, float cx, float cy, float r);
// Yellow and black warning stripes inside the box.
void HazardStripes(Canvas& c, float x0, float y0, float x1, float y1, float stripe, bool mirrored = false);
// A thin engraved line (dark groove with a lit lower edge).
void Groove(Canvas& c, float x0, float y0, float x1, float y1);

// A side view of a tank (hull, tracks, turret, gun) with its track centre at (x, y), `scale` pixels
// per metre, facing right unless `left`.
void TankSilhouette(Canvas& c, float x, float y, float scale, Rgba color, bool left = false);

// The glow of a selected menu cell: a warm translucent plate with a lit rim, one pixel clear of the
// cell's edge so neighbouring cells of a sheet never bleed into each other.
void HighlightCell(Canvas& c, float x0, float y0, float x1, float y1);

// The amber frame with bright corners that marks a chosen answer or row, along the canvas's edges; the
// rest stays as it is (white, for a picture the colour key leaves only the frame of).
void CornerFrame(Canvas& c);

// Looks of the labels.
TextLook LabelLook();    // engraved light text on steel
TextLook LitLabelLook(); // the same label lit up (highlight sheets)
TextLook HeaderLook();   // amber headers
TextLook ScreenLook();   // green text on a screen

// A label centred in a cell, the one placement both a panel and its highlight sheet use, so the lit
// text lands exactly over the printed one.
void CellLabel(Canvas& c, const std::string& text, float x0, float y0, float x1, float y1, float size,
               const TextLook& look);

} // namespace datagen
