// The bounds of the display factors that the height buttons multiply (HeldScale steps them), so
// that a factor never becomes 0 or infinite.
#pragma once

#include "drawlib/util/held_scale.h"  // HeldScale, the height buttons' steps

// Bounds of the calculated trace's vertical factor (`gVertMult`): far beyond any useful height
// (the trace is flat at the floor and far above the picture at the ceiling), and far inside the
// 32-bit float's range, also multiplied by a spectrum's values.
inline constexpr float kSimHeightMin = 1e-3f;
inline constexpr float kSimHeightMax = 1e9f;
// The experimental spectrum's factor (`gSpec.VertMult`); the floor is above the 0.011 below which
// a group item's saved factor is taken as unusable.
inline constexpr float kSpecHeightMin = 0.02f;
inline constexpr float kSpecHeightMax = 1e9f;
// The locked peak height (`VertLockHt`, twips above the baseline).
inline constexpr float kLockHeightMin = 1.0f;
inline constexpr float kLockHeightMax = 1e8f;

// value held within [low, high]; a value that is not a number becomes low.
float HoldHeight(float value, float low, float high);
