// The room a plot has on the printed page: the printable area less the band at its bottom that
// the footer (the drawing-name line) takes when it is printed, and where that footer stands.
#pragma once

#include "drawlib/params_apply.h"

// The footer on the paper, in millimetres as printed whatever the print scale and the label
// font: its left end from the printable area's left edge, the middle of its line above the
// printable area's bottom edge (its baseline half a letter height lower), and its letter height
// (its own "H =" key, divided by the print scale).
inline constexpr float kFooterLeftMM = 2.0f;
inline constexpr float kFooterRaiseMM = 3.5f;
inline constexpr float kFooterLetterMM = 2.5f;

// The paper kept round a plot, or a spectrum's line list, on the printable area where it fits
// with it, in millimetres as printed.
inline constexpr float kPageEdgeMM = 2.0f;

// What a span longer than the page does when it is shifted onto it.
enum class LongerThanPage { Stays, Centred };

// How far the span lo..hi (world units) must move to lie within pageLo..pageHi, with `edge` of
// paper round it as far as the page leaves room for it (less when it does not); 0 when it lies
// there already or when no page is known. A span longer than the page stays where it is, or
// is centred on the page.
float ShiftOntoPage(float lo, float hi, float pageLo, float pageHi, float edge,
                    LongerThanPage longer = LongerThanPage::Stays);

// True when printed pages carry the footer ("Print Drawing Name").
bool FooterPrinted();

// The height in millimetres, as printed, of the band at the bottom of the printable area that
// the footer takes, with a millimetre of paper above its letters.
float FooterBandMM();

// The printable area `printable` (world units at print scale `scale`, as PrintableRect holds
// it) less the footer's band when the footer is printed.
WorldRect PlotRoom(const WorldRect& printable, float scale);
