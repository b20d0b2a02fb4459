// Test helpers for INI texts as the program writes them (CR LF line ends): reading one value
// back, and making many distinct key names for files of a given size.
#pragma once

#include <cstddef>
#include <string>

// The value of key in the section of an INI text ("" when missing).
inline std::string IniValue(const std::string& text, const std::string& section,
                            const std::string& key) {
  const std::size_t at = text.find("[" + section + "]\r\n");
  if (at == std::string::npos) return "";
  const std::size_t end = text.find("\r\n[", at + 1);
  const std::size_t k = text.find("\r\n" + key + "=", at);
  if (k == std::string::npos || k > end) return "";
  const std::size_t from = k + 2 + key.size() + 1;
  return text.substr(from, text.find("\r\n", from) - from);
}

// Short distinct key names: k0, k1 ... in base 36.
inline std::string IniKeyName(std::size_t i) {
  std::string s = "k";
  do {
    s += "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36];
    i /= 36;
  } while (i);
  return s;
}
