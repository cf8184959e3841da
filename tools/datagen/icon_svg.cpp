// The game's icon as a scalable picture: the shapes of icon_design.h written as SVG on the same 256-unit
// tile, the sky's and the sand's blends as gradients, the sun's halo as a blur, everything behind the
// tank clipped to the rounded tile as the raster sizes are.
#include <cstdio>
#include <sstream>

#include "generators.h"
#include "icon_design.h"

namespace datagen {
namespace {

using namespace icon;

// A number as short as it reads exactly enough for the tile (two decimals at most).
std::string Num(float v) {
    // The text always carries a point and two decimals here, which is what lets the zeros be
    // stripped without eating into the whole part: 100 becomes "100.00", then "100.", then "100",
    // while 0.55 stays as it is.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0", so the sign is
    // dropped here.
    return s == "-0" ? "0" : s;
}

// Takes 0xRRGGBB without alpha; opacity goes in a separate attribute. The buffer holds exactly
// "#", six digits and the terminator, and the zero padding keeps 0x0E0A18 as "#0E0A18".
std::string Colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return text;
}

// Pairs are separated by a space, with none in front: the hull gives "50,146 198,146 220,170
// 32,170". The first point is not repeated, as a polygon closes itself.
std::string Points(const std::vector<Point>& shape) {
    std::string out;
    for (const Point& p : shape) out += (out.empty() ? "" : " ") + Num(p.x) + "," + Num(p.y);
    return out;
}

// Gives only the attributes, so that each caller can add its own fill, opacity or filter to the
// element.
std::string CircleAt(const Circle& c) {
    return "cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(c.r) + "\"";
}

// Shared by the clip path and the rim, so both follow the same edge. `extra` lands directly after
// a closing quote and must begin with a space unless it is empty.
std::string TileRect(const std::string& extra) {
    return "<rect x=\"" + Num(kEdge0) + "\" y=\"" + Num(kEdge0) + "\" width=\"" + Num(kEdge1 - kEdge0) +
           "\" height=\"" + Num(kEdge1 - kEdge0) + "\" rx=\"" + Num(kCorner) + "\"" + extra + "/>";
}

// The sand's outline: the dune's crest across the tile, then down and back along the bottom.
std::string DunePath() {
    std::string d = "M0," + Num(DuneTop(0.0f));
    // The step has to divide 256, so that the last crest point falls on the tile's right side
    // before the path turns down.
    for (int x = 4; x <= static_cast<int>(kTile); x += 4)
        d += " L" + Num(static_cast<float>(x)) + "," + Num(DuneTop(static_cast<float>(x)));
    return d + " L" + Num(kTile) + "," + Num(kTile) + " L0," + Num(kTile) + " Z";
}

std::string Defs() {
    std::ostringstream s;
    // The gradients use tile units, matching the raster's blends; by default the coordinates would
    // be read as fractions of the filled shape's box. Blur radius 14 becomes a deviation of 7, and
    // the filter's margin of half the circle's box, 46 units, leaves room for it to fade out.
    s << "  <defs>\n"
      << "    <clipPath id=\"tile\">" << TileRect("") << "</clipPath>\n"
      << "    <linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << Num(kEdge0)
      << "\" x2=\"0\" y2=\"" << Num(SkyBottom()) << "\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << Colour(kSkyTop) << "\"/>\n"
      << "      <stop offset=\"" << Num(kSkyMiddleAt) << "\" stop-color=\"" << Colour(kSkyMiddle) << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << Colour(kSkyLow) << "\"/>\n"
      << "    </linearGradient>\n"
      << "    <linearGradient id=\"sand\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << Num(kSandTop)
      << "\" x2=\"0\" y2=\"" << Num(kSandBottom) << "\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << Colour(kSandLight) << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << Colour(kSandDark) << "\"/>\n"
      << "    </linearGradient>\n"
      << "    <filter id=\"halo\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\">"
      << "<feGaussianBlur stdDeviation=\"" << Num(kHaloBlur * 0.5f) << "\"/></filter>\n"
      << "  </defs>\n";
    return s.str();
}

} // namespace

std::string IconSvg() {
    std::ostringstream s;
    const std::string size = Num(kTile);
    // Later elements cover earlier ones, so the sand must follow the sun to hide its lower part.
    // The ids used here are those set in Defs().
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
      << "\" viewBox=\"0 0 " << size << " " << size << "\">\n"
      << "  <title>Velkaro</title>\n"
      << Defs() << "  <g clip-path=\"url(#tile)\">\n"
      << "    <rect width=\"" << size << "\" height=\"" << size << "\" fill=\"url(#sky)\"/>\n"
      << "    <circle " << CircleAt(kHalo) << " fill=\"" << Colour(kHaloColour) << "\" fill-opacity=\""
      << Num(kHaloAlpha) << "\" filter=\"url(#halo)\"/>\n"
      << "    <circle " << CircleAt(kSun) << " fill=\"" << Colour(kSunColour) << "\"/>\n"
      << "    <path d=\"" << DunePath() << "\" fill=\"url(#sand)\"/>\n"
      << "  </g>\n"
      << "  <g fill=\"" << Colour(kInk) << "\">\n"
      << "    <rect x=\"" << Num(kTracks[0]) << "\" y=\"" << Num(kTracks[1]) << "\" width=\""
      << Num(kTracks[2] - kTracks[0]) << "\" height=\"" << Num(kTracks[3] - kTracks[1]) << "\" rx=\""
      << Num(kTracksCorner) << "\"/>\n"
      << "    <polygon points=\"" << Points(Hull()) << "\"/>\n"
      << "    <polygon points=\"" << Points(Turret()) << "\"/>\n"
      << "  </g>\n"
      << "  <line x1=\"" << Num(kGunFrom.x) << "\" y1=\"" << Num(kGunFrom.y) << "\" x2=\"" << Num(kGunTo.x)
      << "\" y2=\"" << Num(kGunTo.y) << "\" stroke=\"" << Colour(kInk) << "\" stroke-width=\""
      << Num(kGunWidth) << "\" stroke-linecap=\"round\"/>\n"
      << "  <g fill=\"" << Colour(kWheel) << "\">\n";
    // No size test as in the raster icons, since a scalable picture has no pixel size: the centres
    // run from x 62 to 187.
    for (int i = 0; i < kWheels; ++i)
        s << "    <circle " << CircleAt({kWheelX0 + kWheelStep * static_cast<float>(i), kWheelY, kWheelR})
          << "/>\n";
    // The rim comes last and outside the clipped group, because its stroke straddles the tile's
    // edge and clipping would remove the outer half.
    s << "  </g>\n"
      << "  "
      << TileRect(" fill=\"none\" stroke=\"" + Colour(kRim) + "\" stroke-opacity=\"" + Num(kRimAlpha) +
                  "\" stroke-width=\"" + Num(kRimWidth) + "\"")
      << "\n</svg>\n";
    return s.str();
}

} // namespace datagen
