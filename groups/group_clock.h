// The group file's dates, "yyyy-mm-dd" and "hh:nn:ss", from the clock of platform/clock.h.
#pragma once

#include <string>

std::string GroupDateText();
std::string GroupTimeText();
