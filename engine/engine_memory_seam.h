// Test seam, for the tests and the script player of the end-to-end tests only; the programs
// never call it. The next sizing of the line list (every calculation of lines makes one) fails
// as memory running out makes it fail: std::bad_alloc.
#pragma once

void EngineFailNextLineListForTests();
