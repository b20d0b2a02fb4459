/*
 * Gives the installed clock's time when one is set, otherwise the system's local time.
 */
#include "platform/clock.h"

#include <utility>

#include "platform/runtime_numbers.h"

namespace {
std::function<std::tm()> gClock;
}  // namespace

std::tm ClockNow() { return gClock ? gClock() : NowLocal(); }

void SetClock(std::function<std::tm()> clock) { gClock = std::move(clock); }
