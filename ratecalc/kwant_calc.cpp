/*
 * The box protocol both windows share: each written or typed text is kept and stored; a focus loss
 * range-checks the pending text, recalculates through the window's Recalc and refreshes, falling
 * back to the last refreshed values on any fault. Lock bits, temperature clamps and message
 * formatting are shared helpers.
 */
#include "ratecalc/kwant_calc.h"

#include <cmath>
#include <limits>

#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "ratecalc/eyring.h"
#include "ratecalc/hxutil.h"

void KwantCalc::SetJoules(bool on) {
  EnergyFactor = on ? kJoulePerCalorie : 1.0;
  // Only the display changes; the refresh rewrites the energy texts in the new unit.
  Refresh();
}

void KwantCalc::Change(int index, const std::string& text) {
  // The raw text is kept before Store so checks can see what was typed, not only its parsed value.
  if (index >= 0 && index < static_cast<int>(current_.size())) current_[index] = text;
  Store(index, text);
}

const std::string& KwantCalc::CurrentText(int index) const {
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(current_.size()) ? current_[index] : kNone;
}

std::string KwantCalc::RangeFault(int index) const {
  const std::string& text = CurrentText(index);
  // A paste may leave what no key could type ("12.6.5"): refused, not read up to its first fault.
  if (!Trim(text).empty() && !IsOneNumber(text)) {
    std::string shown = Trim(text);
    if (shown.size() > 24) shown = shown.substr(0, 20) + "...";
    return shown + " is not a number for " + QuantityName(index) + "." + kPreviousValuesKept;
  }
  const double value = std::fabs(Val(CommaToPoint(text)));
  bool tooSmall = false;
  // E.g. "1e-400" reads as 0 but its mantissa "1" has a nonzero digit, so it is too small; "0e5"
  // is a true zero.
  if (value == 0) {  // a mantissa with a digit other than 0 that still reads as 0 underflowed
    const std::string mantissa = text.substr(0, text.find_first_of("EeDd"));
    tooSmall = mantissa.find_first_of("123456789") != std::string::npos;
  }
  const bool tooLarge = value > std::numeric_limits<float>::max();
  // Nonzero magnitudes below the smallest normal float, such as 1e-39, are refused too.
  tooSmall = tooSmall || (value > 0 && value < std::numeric_limits<float>::min());
  if (!tooLarge && !tooSmall) return "";
  std::string shown = Trim(text);
  if (shown.size() > 24) shown = shown.substr(0, 20) + "...";
  return shown + " is " + (tooLarge ? "too large" : "too small") + " a number for " +
         QuantityName(index) + "." + kPreviousValuesKept;
}

bool KwantCalc::LostFocus(int index, std::string& fault) {
  fault.clear();
  note_.clear();
  // Nothing typed since the last refresh: no recalculation and no refresh.
  if (!entry.IsPending(index)) return false;
  fault = RangeFault(index);
  if (!fault.empty()) {
    // Change already stored the typed value into v, so it is taken back before the boxes are
    // rewritten.
    RestoreRefreshed();
    Refresh();
    return true;
  }
  fault = RecalcAndRefresh(index, true);
  return true;
}

void KwantCalc::OptLock(int option) {
  if (option < 0 || option > 5) return;
  // Option 3 sets bit 1, option 2 clears it.
  const int bit = 1 << (option / 2);
  LockMask = static_cast<int16_t>(option % 2 ? (LockMask | bit) : (LockMask & ~bit));
}

std::string KwantCalc::RecalcAndRefresh(int index, bool typed) {
  note_.clear();
  std::string fault = Recalc(index);
  if (!fault.empty()) RestoreRefreshed();
  // A fault or a step also drops any limit note Recalc set.
  if (!fault.empty() || !typed) note_.clear();
  Refresh();
  return fault;
}

std::string KwantCalc::Subject(int index) const {
  static const std::string kTemperature = "the temperature";
  std::string name = QuantityName(index);
  // "the temperature in kelvin" and "the temperature in degrees C" both become "the temperature".
  if (name.compare(0, kTemperature.size(), kTemperature) == 0) name = kTemperature;
  if (!name.empty()) name[0] = 'T';
  return name;
}

void KwantCalc::NoteHeld(int index, const std::string& shown, const char* why) {
  note_ = Subject(index) + " is held at " + shown + why;
}

float KwantCalc::LowestCelsius() { return ToSingle(kLowestKelvin - kKelvinOffset); }

void KwantCalc::KelvinFromCelsius(float& TC, float& TK) {
  TC = SngMax(TC, LowestCelsius());
  TK = ToSingle(TC + kKelvinOffset);
}

void KwantCalc::CelsiusFromKelvin(float& TC, float& TK) {
  TK = SngMax(TK, kLowestKelvin);
  TC = ToSingle(TK - kKelvinOffset);
}

std::string KwantCalc::TemperatureFault(int index, float TK, const std::string& shown) const {
  if (!(TK > kHighestKelvin)) return "";
  return Subject(index) + " " + shown + ": above " + MessageValue(kHighestKelvin) +
         " K, the highest allowed." + kPreviousValuesKept;
}

std::string KwantCalc::MessageValue(float x) {
  const float a = std::fabs(x);
  // E.g. 1e7 and 0.005 show in exponent form; 0 and 123.456 show as "0.00" and "123.46".
  return a != 0 && (a >= 1e7f || a < 0.01f) ? Format(x, "0.00E+#") : Format(x, "0.00");
}

float KwantCalc::StepByFactor(float x, bool up, bool big) {
  // E.g. 600 steps up to 660 (small) or 1200 (big), down to 545.45 or 300.
  const double f = big ? 2.0 : 1.1;
  return ToSingle(up ? x * f : x / f);
}
