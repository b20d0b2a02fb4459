#include "drawlib/util/held_scale.h"

#include <algorithm>
#include <cmath>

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
  float factor = static_cast<float>(std::exp(held - now));
  // The float product stays within the bounds the logarithms held it to, so that a caller's
  // own check of the bounds never finds it a hair outside.
  const float top = std::max(high, value), bottom = std::min(low, value);
  while (value * factor > top) factor = std::nextafter(factor, 0.0f);
  while (value * factor < bottom) factor = std::nextafter(factor, 2 * factor + 1);
  heldAt_ = value * factor;
  return factor;
}
