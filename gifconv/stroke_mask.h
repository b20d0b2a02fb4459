// Which pixels of antialiased text become ink on a raster of exact colours. A pixel at least
// half covered is ink; so is the most covered pixel across a thin stroke that covers no pixel by
// half (a stem lying across two pixel columns), so that every stroke of small text keeps a
// pixel in each row and column it crosses.
#pragma once

#include <cstdint>
#include <vector>

// `coverage`: width x height values from 0 (paper) to 255 (covered), row by row. The result
// holds 1 for ink, 0 for paper.
std::vector<uint8_t> StrokeMask(const std::vector<uint8_t>& coverage, int width, int height);
