// The words drawn into pictures, from the table of the language the pictures are made in, each in the
// box it belongs in (a cell, a frame's header, the room before the next thing): where the layout's size
// would leave the box the text is drawn one size smaller, and either way how it sat is recorded for the
// fit report (text_fit.txt beside the data folder).
#pragma once

#include <filesystem>
#include <string>

#include "data_out.h"
#include "text_render.h"

namespace datagen {

struct Box {
    float x0, y0, x1, y1;
};

// DrawText of the context's text. Returns the ink's width.
float DrawWord(DataOut& out, Canvas& c, const std::string& context, const TextStyle& style, const TextLook& look,
               float x, float y, HAlign h, VAlign v, Box box);
// CellLabel of the context's text, the cell itself its box, less the 3 pixels of the inset drawn around it.
void CellWord(DataOut& out, Canvas& c, const std::string& context, float x0, float y0, float x1, float y1,
              float size, const TextLook& look);

// One line per text: language, context, size, "fits" or "OVERFLOWS", ink and box.
void WriteFitReport(const std::vector<const DataOut*>& languages, const std::filesystem::path& file);

} // namespace datagen
