// A limit on the work of playing one picture, counted in units of about one pixel's work:
// pixels filled, edges crossed row by row, pixels of stroked segments, points made of curves
// and outlines, object slots searched. Work is taken before it is done; once the limit would
// be passed the budget is spent for good and the work that asked is left undone, so a
// picture costs at most the limit, however it is built.
#pragma once

#include <cstdint>
#include <limits>

class WorkBudget {
 public:
  explicit WorkBudget(uint64_t limit = std::numeric_limits<uint64_t>::max()) : limit_(limit) {}

  // Takes `units`; false (and from then on exhausted, the whole limit spent) when they are more
  // than what is left. Work is asked for before it is done, so a refusal may come long before
  // the units taken reach the limit.
  bool Spend(uint64_t units) {
    if (exhausted_ || units > limit_ - spent_) {
      exhausted_ = true;
      spent_ = limit_;
      return false;
    }
    spent_ += units;
    return true;
  }
  // The same for a count in floating point (areas and lengths of shapes), which may be huge.
  bool SpendAbout(double units) {
    if (!(units < 1e18)) return Spend(std::numeric_limits<uint64_t>::max());
    return Spend(uint64_t(units > 0 ? units : 0));
  }
  bool exhausted() const { return exhausted_; }
  uint64_t spent() const { return spent_; }
  uint64_t limit() const { return limit_; }

 private:
  uint64_t limit_;
  uint64_t spent_ = 0;
  bool exhausted_ = false;
};
