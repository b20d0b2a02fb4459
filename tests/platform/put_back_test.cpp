#include "platform/put_back.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every kind of piece goes back, in the order kept, once; a piece whose put-back fails does not
// keep the later ones from going back.
TEST(PutBackTest, ASnapshotPutsEveryPieceBackInOrderOnce) {
  std::string name = "before";
  std::vector<float> trace = {1, 2, 3};
  int shown = 7;  // behind a pair of calls
  std::vector<std::string> order;
  StateSnapshot kept;
  kept.Keep("name", name)
      .Keep("trace", trace)
      .Keep(
          "shown", [&] { return shown; },
          [&](int v) {
            order.push_back("shown");
            shown = v;
          })
      .Then("failing", [] { throw std::bad_alloc(); })
      .Then("last", [&] { order.push_back("last"); });
  EXPECT_EQ(kept.Names(), (std::vector<std::string>{"name", "trace", "shown", "failing", "last"}));
  name = "after";
  trace.assign(1000, 9);
  shown = 8;
  kept.PutBack();
  EXPECT_EQ(name, "before");
  EXPECT_EQ(trace, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(order, (std::vector<std::string>{"shown", "last"}));
  name = "again";
  kept.PutBack();
  EXPECT_EQ(name, "again") << "a snapshot is put back once";
  EXPECT_EQ(order.size(), 2u);
}

// A caller's snapshot is put back whole in its turn.
TEST(PutBackTest, AnIncludedSnapshotGoesBackInItsTurn) {
  std::vector<std::string> order;
  int a = 1, b = 2;
  StateSnapshot callers;
  callers.Keep("a", a).Then("caller's", [&] { order.push_back("caller's " + std::to_string(a)); });
  StateSnapshot kept;
  kept.Then("callers", callers).Keep("b", b).Then("own", [&] {
    order.push_back("own " + std::to_string(b));
  });
  a = 10, b = 20;
  kept.PutBack();
  EXPECT_EQ(order, (std::vector<std::string>{"caller's 1", "own 2"}));
}

// OnUnwind and PutBackAtEnd: a snapshot goes back when its scope is left by an exception (not
// when it ends normally or after Dismiss), or however it ends.
TEST(PutBackTest, GuardsPutASnapshotBackAsTheScopeEnds) {
  struct Case {
    const char* what;
    bool atEnd, fails, dismissed;
    int value;  // after the scope
  };
  const Case cases[] = {
      {"on unwind, ends normally", false, false, false, 2},
      {"on unwind, fails", false, true, false, 1},
      {"on unwind, fails after Dismiss", false, true, true, 2},
      {"at end, ends normally", true, false, false, 1},
      {"at end, fails", true, true, false, 1},
  };
  for (const Case& c : cases) {
    int value = 1;
    try {
      StateSnapshot kept;
      kept.Keep("value", value);
      if (c.atEnd) {
        const PutBackAtEnd guard(kept);
        value = 2;
        if (c.fails) throw std::runtime_error("failed");
      } else {
        OnUnwind guard([&kept] { kept.PutBack(); });
        value = 2;
        if (c.dismissed) guard.Dismiss();
        if (c.fails) throw std::runtime_error("failed");
      }
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(value, c.value) << c.what;
  }
}

}  // namespace
