// Test seam, for the tests and the script player of the end-to-end tests only; the programs
// never arm it. At each place named here the next pass fails as memory running out makes it
// fail (std::bad_alloc), once: the calculations' line list, the reading of a group file, the
// reading of a drawing file, and the unpacking of a spectrum stored in a drawing.
#pragma once

enum class MemorySeam { kLineList, kGroupRead, kDrawingRead, kSpectrumUnpack };

// The next pass through `place` runs out of memory.
void FailNextAllocationForTests(MemorySeam place);
// Called at `place`: throws std::bad_alloc when a failure was asked for there (and forgets it).
void MemorySeamPass(MemorySeam place);
