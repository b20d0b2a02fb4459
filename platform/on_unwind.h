// Undoing work that an exception cut short: the action runs when the scope is left by an
// exception (memory running out half-way, say), never when it ends normally or after Dismiss.
// It runs while the exception unwinds, so a failure inside it is swallowed: it can only do its
// best, and the failure already on its way is the one that is reported.
#pragma once

#include <exception>
#include <utility>

template <class F>
class OnUnwind {
 public:
  explicit OnUnwind(F action) : action_(std::move(action)), uncaught_(std::uncaught_exceptions()) {}
  ~OnUnwind() {
    if (armed_ && std::uncaught_exceptions() > uncaught_) {
      try {
        action_();
      } catch (...) {
      }
    }
  }
  // The work is done (or undone another way): nothing is to run.
  void Dismiss() noexcept { armed_ = false; }
  OnUnwind(const OnUnwind&) = delete;
  OnUnwind& operator=(const OnUnwind&) = delete;

 private:
  F action_;
  int uncaught_;
  bool armed_ = true;
};
