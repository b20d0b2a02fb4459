// A re-entry guard or state word set for one scope: the value given is put in at once, and the
// value after (by default the one it had) is put back however the scope ends, also when an
// exception leaves it, so that a guard never stays set and shuts out later work.
#pragma once

#include <utility>

template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& target, T during) : target_(target), after_(std::exchange(target, during)) {}
  ScopedValue(T& target, T during, T after) : target_(target), after_(after) { target_ = during; }
  ~ScopedValue() { target_ = after_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& target_;
  T after_;
};
