/*
 * Holds a height within its bounds, turning NaN into the lower bound.
 */
#include "mainwin/held_scale.h"

#include <algorithm>
#include <cmath>

#include "drawlib/util/numbers.h"

float HoldHeight(float value, float low, float high) {
  if (std::isnan(value)) return low;
  return ClampSngl(low, high, value);
}
