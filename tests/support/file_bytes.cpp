/*
 * Reads a file whole and writes one, both in binary mode, so that CR LF and every other byte pass
 * unchanged.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
