/*
 * Runs a command through popen and collects its output; CommandOutput reports the exit status, and
 * the other two add shell redirections and turn that status into a failure marker or a yes-or-no.
 */
#include "tests/support/shell_output.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

std::string CommandOutput(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  // A command killed by a signal has not exited, so it counts as -1.
  if (status) *status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string ShellOutput(const std::string& command) {
  int status = 0;
  std::string out = CommandOutput(command + " 2>&1", &status);
  if (status != 0) out += "\nEXIT FAILED";
  return out;
}

bool ShellSucceeds(const std::string& command) {
  int status = 0;
  CommandOutput(command + " >/dev/null 2>&1", &status);
  return status == 0;
}
