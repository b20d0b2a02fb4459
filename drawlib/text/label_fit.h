// A label kept within a width: a label wider than its room has its longest part, the one in
// square brackets or else its longest word of a line (a file's path), shortened in the middle.
#pragma once

#include <string>

class Device;

// The label as drawn at most `width` world units wide, measured on the device as it is drawn
// there (its own style applied; `plain`: drawn in one piece, its markup characters as they
// are). A label that fits comes back unchanged.
std::string FitLabelToWidth(Device* dc, const std::string& label, float width,
                            bool plain = false);

// The room a label's lines take as drawn on the device (its own style applied), in world units
// from its anchor: the leftmost and rightmost ends of its lines, the letter height and how far
// the last line's centre lies below the first's.
struct LabelLinesBox {
  float left = 0, right = 0, height = 0, drop = 0;
};
LabelLinesBox LabelLinesMeasure(Device* dc, const std::string& label);
