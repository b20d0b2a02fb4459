// The clock of every date and time the programs write (group files, drawing stamps, footers,
// label fields): the system's local time unless a test installs a fixed one.
#pragma once

#include <ctime>
#include <functional>

std::tm ClockNow();
// Installs the clock; nullptr restores the system's local time.
void SetClock(std::function<std::tm()> clock);
