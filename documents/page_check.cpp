/*
 * Computes the check text of a page's packed steps and finds which page of a drawing carries a
 * given check.
 */
#include "documents/page_check.h"

#include <algorithm>

std::string PageCheck(const PageRec& page) {
  // The FNV-1a 64-bit offset basis and prime. The digits are filled from the last one using the
  // low nibble first, so the text reads as the hash in hexadecimal with its most significant digit
  // first.
  uint64_t hash = 14695981039346656037ull;
  for (const uint8_t byte : page.objects.bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<size_t>(i)] = kDigits[hash & 15];
  return text;
}

int16_t FindCheckedPage(const PageArray& pages, int16_t wanted, const std::string& check) {
  if (check.empty()) return wanted;
  // Without a page 1 there is no page count to read, so no page matches.
  if (pages.size() < 2) return 0;
  const int count = std::min<int>(pages[1].pageCount, static_cast<int>(pages.size()) - 1);
  auto holds = [&](int p) { return p >= 1 && p <= count && PageCheck(pages[size_t(p)]) == check; };
  if (holds(wanted)) return wanted;
  for (int p = 1; p <= count; ++p)
    if (holds(p)) return static_cast<int16_t>(p);
  return 0;
}
