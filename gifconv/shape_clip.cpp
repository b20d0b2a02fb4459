/*
 * Clips a segment in place to a box using Liang-Barsky parameters, and samples points evenly by
 * angle around the ellipse inscribed in a box.
 */
#include "gifconv/shape_clip.h"

#include <cmath>

bool ClipSegment(ClipPoint& a, ClipPoint& b, const ClipBox& box) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this box side is rejected only when it lies wholly outside it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Entering sides raise t0 and leaving sides lower t1; once they cross, nothing is inside.
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  // The start is computed before b moves, and a is replaced last, because both use the original a.
  const ClipPoint start{a.x + t0 * dx, a.y + t0 * dy};
  b = {a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  return true;
}

std::vector<ClipPoint> EllipsePoints(double left, double top, double right, double bottom,
                                     int count) {
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx = (right - left) / 2, ry = (bottom - top) / 2;
  std::vector<ClipPoint> points;
  for (int i = 0; i < count; ++i) {
    // With count 4 the points are at angles 0, 90, 180 and 270 degrees; a count of 0 or less gives
    // no points.
    const double a = 2 * 3.14159265358979323846 * i / count;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}
