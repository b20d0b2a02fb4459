// Where the parameter list of a spectrum box (the file label) is set: within the box where the
// ink drawn before it leaves room, else outside the box where the page has room for it.
#pragma once

#include <array>
#include <string>

#include "documents/spec_prepare_parts.h"

// Notes the box of `f` for the lists drawn in this pass, before anything of it is drawn.
void SpecListNoteBox(const SpecFrame& f);

// The list's offset (dx, dy) from the spectrum origin of `f`.
void SpecListPlace(const SpecFrame& f, const std::string& list, float& dx, float& dy);

// While held, every list keeps the place it was last given, relative to its spectrum, however
// the drawing moves on the page: a print moved onto the paper after it was measured draws its
// lists where the measuring put them. Released, places follow the page again.
void SpecListPlacesHold(bool hold);

// A rectangle of ink, world units: left, bottom, right, top.
using InkRect = std::array<float, 4>;
// Whether the list's ink `list` meets another label's `label`: overlapping, or only touching
// it along an edge or at a corner (the list would read as part of the label).
bool ListMeetsLabel(const InkRect& list, const InkRect& label);
