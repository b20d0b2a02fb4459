/*
 * Holds the glyph width, glyph string and styled width tables as flat vectors indexed code · rows
 * + row, and sends any access outside them to a copy of code 32's row-0 cell. Widths load lazily:
 * a cell holding kGlyphNotLoaded is filled by GlyphWidthLoaded from the entry source, which is a
 * replaceable std::function and otherwise DataFileEntry. SymbolMap converts caret letters to
 * Symbol characters and back through one pair table.
 */
#include "drawlib/text/glyph_tables.h"

#include <algorithm>
#include <utility>

#include "drawlib/document_services.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/strings.h"

std::vector<int16_t> GlyphWidths(size_t(kGlyphCodes) * kGlyphWidthRows, 0);
std::vector<std::string> GlyphStrings(size_t(kGlyphCodes) * kGlyphStringRows);
std::vector<int16_t> StyledGlyphWidths(size_t(kGlyphCodes) * kStyledWidthColumns, 0);
// References to the same vectors, so a write under either name is seen under the other.
std::vector<int16_t>& CharWidthTable = GlyphWidths;
std::vector<std::string>& CharStringTable = GlyphStrings;

namespace {

GlyphEntrySource entrySource;

// Caret characters and the Symbol characters they stand for.
struct SymbolPair {
  unsigned char caret;
  unsigned char symbol;
};
// Mode 1 searches the first column and mode 2 the second, and the first match wins: in mode 2, 'W'
// maps back to 'O' + 230.
constexpr SymbolPair kSymbolPairs[] = {
    {'D', 'D'}, {'F', 'F'}, {'G', 'G'}, {'L', 'L'}, {'O', 'W'}, {'S', 'S'}, {'T', 'Q'},
    {'a', 'a'}, {'b', 'b'}, {'x', 'c'}, {'d', 'd'}, {'e', 'e'}, {'g', 'g'}, {'c', 'h'},
    {'f', 'j'}, {'k', 'k'}, {'l', 'l'}, {'m', 'm'}, {'n', 'n'}, {'o', 'w'}, {'p', 'p'},
    {'r', 'r'}, {'s', 's'}, {'t', 't'}, {'v', 'u'}, {'z', 'x'}, {'y', 'y'}, {'u', 'z'},
    {'A', 174}, {'M', 177}, {'P', 181}, {'*', 176}, {'=', 186}, {'.', 183}, {'`', 191},
};

bool InTable(int row, int code, int rows) {
  return row >= 0 && row < rows && code >= 0 && code < kGlyphCodes;
}

}  // namespace

int16_t& GlyphWidth(int row, int code) {
  // A write through the returned reference lands in this copy, not the table, and each
  // out-of-range call refreshes it from code 32.
  static int16_t outside;
  if (!InTable(row, code, kGlyphWidthRows)) {
    outside = GlyphWidths[size_t(32) * kGlyphWidthRows];
    return outside;
  }
  return GlyphWidths[size_t(code) * kGlyphWidthRows + size_t(row)];
}

int16_t PSFaceWidth(int row, int style, int code) {
  if ((row == 3 || row == 4) && style >= 1 && style <= 3 && code >= 0 && code < kGlyphCodes) {
    // Row 4, style 2 gives column 1·3 + 2 - 1 = 4, so code 65 sits at 65·6 + 4 = 394.
    const size_t at = size_t(code) * kStyledWidthColumns + size_t((row - 3) * 3 + style - 1);
    // A zero cell counts as not filled and falls back to the row's regular width.
    if (at < StyledGlyphWidths.size() && StyledGlyphWidths[at] != 0) return StyledGlyphWidths[at];
  }
  return GlyphWidth(row, code);
}

std::string& GlyphString(int row, int code) {
  static std::string outside;
  if (!InTable(row, code, kGlyphStringRows)) {
    outside = GlyphStrings[size_t(32) * kGlyphStringRows];
    return outside;
  }
  return GlyphStrings[size_t(code) * kGlyphStringRows + size_t(row)];
}

void WidthTableFill(int16_t firstCode, int16_t lastCode, int16_t firstRow, int16_t lastRow,
                    int16_t value) {
  ErrorLocation = 3039;
  const int c1 = std::max<int>(firstCode, 0), c2 = std::min<int>(lastCode, kGlyphCodes - 1);
  const int r1 = std::max<int>(firstRow, 0), r2 = std::min<int>(lastRow, kGlyphWidthRows - 1);
  for (int code = c1; code <= c2; ++code)
    for (int row = r1; row <= r2; ++row) GlyphWidth(row, code) = value;
  ErrorLocation = 3040;
}

void SetGlyphEntrySource(GlyphEntrySource source) { entrySource = std::move(source); }

std::string GlyphEntryText(int16_t code) {
  return entrySource ? entrySource(code) : DataFileEntry(code);
}

void GlyphEntryLoad(int16_t code, int16_t row) {
  ErrorLocation = 3049;
  // Checked against the string table's four rows, so width rows 4 and 5 are never loaded here.
  if (InTable(row, code, kGlyphStringRows)) {
    const std::string entry = GlyphEntryText(code);
    GlyphWidth(row, code) = StrToInt(entry);
    // The glyph string starts after the two width bytes; an entry of two bytes or fewer gets "UC".
    GlyphString(row, code) = entry.size() > 2 ? entry.substr(2) : std::string("UC");
  }
  ErrorLocation = 3050;
}

int16_t GlyphWidthLoaded(int code) {
  if (code < 0 || code >= kGlyphCodes) code = 32;
  // The entry is read only while the cell still holds kGlyphNotLoaded; afterwards the stored width
  // is returned.
  if (GlyphWidth(0, code) == kGlyphNotLoaded) GlyphEntryLoad(int16_t(code), 0);
  return GlyphWidth(0, code);
}

bool SymbolMap(int16_t& code, int16_t mode) {
  ErrorLocation = 3045;
  bool mapped = false;
  for (const SymbolPair& p : kSymbolPairs) {
    if (mode == 1 && code == p.caret) {
      code = p.symbol;
      mapped = true;
      break;
    }
    // The 'T' pair is skipped, so its Symbol character is left unmapped in mode 2.
    if (mode == 2 && code == p.symbol && p.caret != 'T') {
      code = int16_t(p.caret + kGlyphCaretOffset);
      mapped = true;
      break;
    }
  }
  ErrorLocation = 3046;
  return mapped;
}

// The entry source is left as it is; TextLayerReset clears it separately.
void GlyphTablesReset() {
  std::fill(GlyphWidths.begin(), GlyphWidths.end(), int16_t(0));
  std::fill(StyledGlyphWidths.begin(), StyledGlyphWidths.end(), int16_t(0));
  std::fill(GlyphStrings.begin(), GlyphStrings.end(), std::string());
}
