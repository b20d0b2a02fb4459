// Test helpers: running a shell command (an independent reader of what the code wrote) and
// taking what it prints.
#pragma once

#include <string>

// Standard output and error together. A command that does not exit with status 0 ends its
// output with a line "EXIT FAILED", so that a test comparing the output with what it wants sees
// the failure too.
std::string ShellOutput(const std::string& command);

// Whether the command runs and exits with status 0 (for instance, a tool is installed).
bool ShellSucceeds(const std::string& command);

// Standard output alone, byte for byte (standard error goes where the test's goes unless the
// command redirects it); `status`, when given, gets the exit status, -1 when the command could
// not run or did not exit.
std::string CommandOutput(const std::string& command, int* status = nullptr);
