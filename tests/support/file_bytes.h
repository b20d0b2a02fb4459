// Test helpers: a file's bytes, read whole ("" when it cannot be read), and a file written
// with the given bytes.
#pragma once

#include <string>

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
