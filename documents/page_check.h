// The check of a page's drawing, which a simulation group keeps with each item so that an item
// and the page of the drawing file it was saved with can be told apart from a page that a save
// cut short left behind.
#pragma once

#include <cstdint>
#include <string>

#include "documents/page_record.h"

// 16 hexadecimal digits of a 64-bit FNV-1a hash of the page's packed steps.
std::string PageCheck(const PageRec& page);

// The page of pages[1 .. page 1's page count] that holds the drawing with `check`: `wanted`
// when it does, otherwise the first page that does, 0 when none does. An empty check (not
// known) gives `wanted`.
int16_t FindCheckedPage(const PageArray& pages, int16_t wanted, const std::string& check);
