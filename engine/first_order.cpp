#include "engine/first_order.h"

#include <algorithm>

#include "engine/engine_globals.h"
#include "platform/msgbox.h"

namespace {

// Number of lines of the pattern of a multiplicity code (0 for an unknown code).
int PatternLines(int16_t code) {
  if (code >= 0 && code <= 8) return code + 1;
  if (code == 9) return 3;
  if (code == 10) return 4;
  return 0;
}

}  // namespace

bool FirstOrderMultiplet(float centre, float intensity, std::vector<float>& freqs,
                         std::vector<float>& ints, int16_t& count, float J, int16_t code) {
  const int lines = PatternLines(code);
  if (lines == 0) return true;
  const long last = static_cast<long>(count) + lines - 1;
  if (count < 0 || last >= static_cast<long>(std::min(freqs.size(), ints.size()))) return false;

  const float h = J / 2;
  const float I = intensity;
  auto put = [&](float offset, float value) {
    freqs[static_cast<size_t>(count)] = centre + offset;
    ints[static_cast<size_t>(count)] = value;
    ++count;
  };
  if (code <= 8) {
    // n equivalent neighbours of spin 1/2 (code n): n + 1 lines J apart with the binomial
    // intensities of Pascal's triangle over 2^n. The centre line comes first (even n), then
    // each pair from the inside out, the lower line first; an odd n has no centre line, its
    // pairs lie at odd multiples of J/2.
    const int n = code;
    int row[9] = {1};
    for (int r = 1; r <= n; ++r) {
      for (int k = r; k > 0; --k) row[k] += row[k - 1];
    }
    const float total = static_cast<float>(1 << n);
    auto share = [&](int k) { return I * static_cast<float>(row[k]) / total; };
    if (n % 2 == 0) put(0, share(n / 2));
    for (int step = 2 - n % 2; step <= n; step += 2) {
      const float offset =
          n % 2 == 0 ? J * static_cast<float>(step / 2) : h * static_cast<float>(step);
      const float value = share((n - step) / 2);
      put(-offset, value);
      put(offset, value);
    }
  } else if (code == 9) {
    put(0, I / 3);
    put(J, I / 3);
    put(-J, I / 3);
  } else {
    put(h * 3, I * 0.25f);
    put(h, I * 0.25f);
    put(-h, I * 0.25f);
    put(-(h * 3), I * 0.25f);
  }
  return true;
}

void FirstOrderSplit(float J, int16_t& count, int16_t code) {
  const int oldCount = std::clamp<int>(count, 0, LineListUBound());
  // Computed in 32 bits; an unknown (even negative) code yields no lines, never a negative size.
  const long size = static_cast<long>(std::max(PatternLines(code), 1)) * oldCount + 1;
  if (static_cast<long>(code + 1) * oldCount + 1 > kMaxFirstOrderLines) {
    MsgBox("Too many lines for current dimensioning.", vbExclamation, "First Order Calculations");
    return;
  }
  std::vector<float> freqs(static_cast<size_t>(size) + 1, 0.0f);
  std::vector<float> ints(static_cast<size_t>(size) + 1, 0.0f);
  EnsureLineCapacity(static_cast<int>(size));

  int16_t next = 1;
  for (int i = 1; i <= oldCount; ++i) {
    FirstOrderMultiplet(gLineFreq[static_cast<size_t>(i)], gLineInt[static_cast<size_t>(i)], freqs,
                        ints, next, J, code);
  }
  const int lines = next - 1;
  for (int i = 1; i <= lines; ++i) {
    gLineFreq[static_cast<size_t>(i)] = freqs[static_cast<size_t>(i)];
    gLineInt[static_cast<size_t>(i)] = ints[static_cast<size_t>(i)];
    gLineColor[static_cast<size_t>(i)] = gTraceColors[0];
  }
  count = static_cast<int16_t>(lines);
}
