// Test helper: generated pictures and labels that are all text, for the hostile-input tables and
// benchmarks. Each font-thrashing picture creates eight fonts (four faces, several sizes, bold
// and italic) and then alternates selecting the next font and drawing one letter, so that a
// converter that measures and lays out each text record afresh does that for every record.
#pragma once

#include <cstddef>
#include <string>

// A placeable WMF (400 x 300 pixels at 96 dpi) of `pairs` SelectObject + one-letter TextOut
// records: 22 bytes a pair (30 000 pairs are about 660 KB).
std::string FontThrashingWmf(size_t pairs);

// The same as an EMF (400 x 300 pixels) with EMR_EXTTEXTOUTW: 92 bytes a pair (30 000 pairs are about 2.7 MB).
std::string FontThrashingEmf(size_t pairs);

// Honest text for comparison: a placeable WMF (400 x 300) of two fonts and `count` short
// labels ("d = 12 ppm"), as a drawing's axes and captions bring them.
std::string LabelledWmf(int count);

// A label's text of about `bytes` bytes: words of plain letters with blanks, all in bold and
// now and then in italic, so that line breaking breaks it into many lines, each rebuilt around
// the style codes (switched off before the break and on again after it).
std::string LongLabelText(size_t bytes);
