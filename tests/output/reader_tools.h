// Test helpers for reading files back with other programs: a shell command's output and a
// file's bytes, by the shorter names the readers' tests use.
#pragma once

#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/shell_output.h"

// Standard output and error of a shell command, whatever its exit status.
inline std::string Shell(const std::string& command) { return CommandOutput(command + " 2>&1"); }

inline std::string Slurp(const std::string& path) { return ReadAll(path); }
