/*
 * Builds text-only pictures and labels with the WMF and EMF builders: the eight fonts of one table
 * are created once, then each pair selects font i mod 8 and draws one letter.
 */
#include "tests/support/hostile_text_files.h"

#include "tests/support/metafile_builder.h"

namespace {

struct FontSpec {
  int height;
  int weight;
  bool italic;
  const char* face;
};

constexpr FontSpec kFonts[8] = {
    {-12, 400, false, "Arial"},       {-17, 700, false, "Times New Roman"},
    {-23, 400, true, "Courier New"},  {-15, 400, false, "Symbol"},
    {-31, 700, true, "Arial"},        {-9, 400, false, "Times New Roman"},
    {-40, 400, false, "Courier New"}, {-20, 700, false, "Arial"},
};

// Where the i-th letter goes: spread over the 400 x 300 picture.
int LetterX(size_t i) { return int(i * 37 % 380) + 5; }
// Example: i = 11 gives x = 407 % 380 + 5 = 32 and y = 583 % 260 + 30 = 93, inside the 400 x 300
// picture.
int LetterY(size_t i) { return int(i * 53 % 260) + 30; }
char Letter(size_t i) { return char('A' + i % 26); }

}  // namespace

std::string FontThrashingWmf(size_t pairs) {
  WmfBuilder w;
  w.SetWindowExt(400, 300);
  for (const FontSpec& f : kFonts) w.CreateFont(f.height, 0, f.weight, f.italic, false, f.face);
  for (size_t i = 0; i < pairs; ++i)
    w.Select(int(i % 8)).TextOut(LetterX(i), LetterY(i), std::string(1, Letter(i)));
  return w.Placeable(0, 0, 400, 300, 96);
}

std::string FontThrashingEmf(size_t pairs) {
  EmfBuilder e;
  for (int k = 0; k < 8; ++k) {
    const FontSpec& f = kFonts[k];
    // The EMF fonts are numbered 1 to 8 here, so the selects below use i % 8 + 1, while the WMF
    // selects take 0 to 7 in creation order.
    e.CreateFont(k + 1, f.height, 0, f.weight, f.italic, false, f.face);
  }
  for (size_t i = 0; i < pairs; ++i)
    e.Select(uint32_t(i % 8 + 1)).ExtTextOutW(LetterX(i), LetterY(i), std::u16string(1, char16_t(Letter(i))));
  return e.Bytes(0, 0, 400, 300);
}

std::string LabelledWmf(int count) {
  WmfBuilder w;
  w.SetWindowExt(400, 300).CreateFont(-13, 0, 400, false, false, "Arial");
  w.CreateFont(-16, 0, 700, false, false, "Times New Roman");
  for (int i = 0; i < count; ++i)
    w.Select(i % 2).TextOut(i * 7 % 350, 20 + i * 11 % 270, "d = " + std::to_string(i % 40) + " ppm");
  return w.Placeable(0, 0, 400, 300, 96);
}

std::string LongLabelText(size_t bytes) {
  std::string text = "^J";
  text.reserve(bytes + 16);
  // In every 50 words, word 7 opens italic and word 12 closes it; the loop stops once `bytes` is
  // reached, so the text can run one word over.
  for (size_t word = 0; text.size() < bytes; ++word) {
    if (word % 50 == 7) text += "^I";
    text += std::string(3 + word % 6, char('a' + word % 26));
    if (word % 50 == 12) text += "^i";
    text += ' ';
  }
  return text;
}
