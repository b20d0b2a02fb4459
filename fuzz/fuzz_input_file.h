// The input of a target that reads files, written to its scratch path as it is: no temporary
// file, no flush to the disk (the file lives only for the run, and a sync per input would make
// the disk, not the code, the measure of the run).
#pragma once

#include <fstream>
#include <string>
#include <string_view>

inline bool WriteFuzzInput(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return bool(out);
}
