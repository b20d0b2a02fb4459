// Undoing a command that fails (memory running out half-way, say): what it changed goes back
// as it was, and the failure is reported once.
//
// A StateSnapshot keeps named pieces of state as they were before the command: a variable's
// value, a value behind a pair of calls (a menu entry's caption), or an action that undoes what
// no copy can (steps moved back, a file removed). PutBack puts every piece back, in the order
// kept. The copies are taken before the command and swapped back, so that putting back a
// variable needs no memory (it may have run out); a piece put back by a call does its best, and
// one that fails does not keep the others from going back.
//
// PutBackAtEnd puts a snapshot back however its scope ends: a change that holds for one piece of
// work only (a print scale answered for one print).
//
// OnUnwind runs an action when its scope is left by an exception, never when it ends normally
// or after Dismiss: a snapshot put back on failure is `OnUnwind putBack([&] { kept.PutBack(); })`,
// or a catch that puts it back before it reports. The action runs while the exception unwinds,
// so a failure inside it is swallowed: it can only do its best, and the failure already on its
// way is the one that is reported.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class StateSnapshot {
 public:
  StateSnapshot() = default;
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;

  // `state` as it is now.
  template <class T>
  StateSnapshot& Keep(const char* name, T& state) {
    return Then(name, [&state, kept = T(state)]() mutable {
      using std::swap;
      swap(state, kept);
    });
  }
  // What `read` gives now, put back by `write` (given it as an lvalue).
  template <class Read, class Write>
  StateSnapshot& Keep(const char* name, Read read, Write write) {
    return Then(name, [kept = read(), write = std::move(write)]() mutable { write(kept); });
  }
  // An action that puts back what no copy can, run in its turn.
  StateSnapshot& Then(const char* name, std::function<void()> putBack) {
    pieces_.push_back({name, std::move(putBack)});
    return *this;
  }
  // Another snapshot (a caller's own pieces), put back whole in its turn.
  StateSnapshot& Then(const char* name, StateSnapshot& other) {
    return Then(name, [&other] { other.PutBack(); });
  }

  // Every piece back, in the order kept. Once: a second call does nothing.
  void PutBack() noexcept {
    if (putBack_) return;
    putBack_ = true;
    for (Piece& piece : pieces_) {
      try {
        piece.putBack();
      } catch (...) {
      }
    }
  }

  // The pieces' names, in the order kept.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Piece& piece : pieces_) names.emplace_back(piece.name);
    return names;
  }

 private:
  struct Piece {
    const char* name;
    std::function<void()> putBack;
  };
  std::vector<Piece> pieces_;
  bool putBack_ = false;
};

class PutBackAtEnd {
 public:
  explicit PutBackAtEnd(StateSnapshot& kept) : kept_(kept) {}
  ~PutBackAtEnd() { kept_.PutBack(); }
  PutBackAtEnd(const PutBackAtEnd&) = delete;
  PutBackAtEnd& operator=(const PutBackAtEnd&) = delete;

 private:
  StateSnapshot& kept_;
};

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
