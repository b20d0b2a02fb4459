// The pixels inside a set of rings, row by row: a pixel is inside when its centre is, by the
// alternate (even-odd) or the winding rule, so inner rings of the alternate rule are holes.
#pragma once

#include <functional>
#include <vector>

#include "gifconv/shape_clip.h"
#include "platform/gdi/device.h"
#include "platform/gdi/work_budget.h"

// Calls span(y, x0, x1) for each run of inside pixels x0 <= x < x1 of row y, within the
// columns [left, right) and rows [top, bottom). The work (edges, each row's crossings sorted,
// each span's pixels) is taken from `work` first; the fill stops where the budget ends.
void FillSpans(const std::vector<std::vector<ClipPoint>>& rings, bool winding, int left, int top,
               int right, int bottom, const std::function<void(int, int, int)>& span,
               WorkBudget& work);
// The same for rings of whole-pixel points, as regions and clips bring them.
void FillSpans(const std::vector<GdiRing>& rings, bool winding, int left, int top, int right,
               int bottom, const std::function<void(int, int, int)>& span, WorkBudget& work);
