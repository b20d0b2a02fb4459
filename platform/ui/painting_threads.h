// Qt's raster engine hands large fills, image conversions and scalings to Qt's global thread
// pool and waits until they are done. A pool thread that cannot be created when it is needed
// (memory running out, a limit on threads) would leave the window waiting for good. The
// programs start the pool's threads once, at start-up, and keep them: painting then always
// finds its threads and never needs a new one.
#pragma once

// The number of painting threads kept (the machine's cores, at most kMaxPaintingThreads).
inline constexpr int kMaxPaintingThreads = 4;

// Starts the pool's threads and keeps them for the life of the program; returns how many run.
// Call it once, after the application object is made.
int KeepPaintingThreadsStarted();
