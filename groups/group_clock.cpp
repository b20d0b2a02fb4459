/*
 * Current clock date and time as text, in the group file's formats.
 */
#include "groups/group_clock.h"

#include "platform/clock.h"
#include "platform/runtime_numbers.h"

std::string GroupDateText() { return FormatDateTime(ClockNow(), "yyyy-mm-dd"); }

std::string GroupTimeText() { return FormatDateTime(ClockNow(), "hh:nn:ss"); }
