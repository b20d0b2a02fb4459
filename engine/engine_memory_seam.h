// Test seam, for the tests and the script player of the end-to-end tests only; the programs
// never call it. The next sizing of the line list (every calculation makes one, the plain
// spectrum's too) fails as memory running out makes it fail: std::bad_alloc.
#pragma once

void EngineFailNextLineListForTests();
