// A label kept within a width: a label wider than its room has its longest part, the one in
// square brackets or else its longest word of a line (a file's path), shortened in the middle.
#pragma once

#include <string>

class Device;

// The label as drawn at most `width` world units wide, measured on the device as it is drawn
// there (its own style applied). A label that fits comes back unchanged.
std::string FitLabelToWidth(Device* dc, const std::string& label, float width);
