#include "mainwin/held_scale.h"

#include <algorithm>
#include <cmath>

#include "drawlib/util/numbers.h"

float HoldHeight(float value, float low, float high) {
  if (std::isnan(value)) return low;
  return ClampSngl(low, high, value);
}

float HeldScale::Step(float value, double f, float low, float high) {
  if (!(value > 0) || !std::isfinite(value) || !(f > 0) || !std::isfinite(f)) {
    beyond_ = 0;
    heldAt_ = 0;
    return 1;
  }
  if (value != heldAt_) beyond_ = 0;
  const double now = std::log(static_cast<double>(value));
  const double wanted = now + beyond_ + std::log(f);
  const double lo = std::min(std::log(static_cast<double>(low)), now);
  const double hi = std::max(std::log(static_cast<double>(high)), now);
  const double held = std::clamp(wanted, lo, hi);
  beyond_ = wanted - held;
  const float factor = static_cast<float>(std::exp(held - now));
  heldAt_ = value * factor;
  return factor;
}
