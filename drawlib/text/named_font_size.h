// The size of a named font against the label's letter height h. Every device context and the
// PostScript prolog draw a named font with a character height (em) of this many h, so that a
// label of H mm prints at H x 2.835 x 1.43 points at print scale 1: the size the font dialog
// shows. The build writes the same number into the prolog of the program data file.
#pragma once

inline constexpr float kNamedFontEmPerLetterHeight = 1.43f;
