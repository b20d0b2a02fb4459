/*
 * Keeps the first-order window's values consistent. A typed or stepped quantity is stored, Recalc
 * derives the others on a copy as the lock bits choose, and Fault vets the copy before it replaces
 * v. G is recomputed whenever k or TK changes. A refresh then rewrites every box from v, each
 * write re-storing the value its text shows, and records those values as the ones a later fault
 * restores.
 */
#include "ratecalc/first_order_calc.h"

#include <cmath>

#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"
#include "ratecalc/eyring.h"
#include "ratecalc/hxutil.h"
#include "ratecalc/rate_format.h"

namespace {

// The limits a typed value is held to (the temperatures' are the calculator's).
constexpr float kShortestTime = 0.01f;
constexpr float kLeastRate = 1e-15f;
constexpr float kLeastPercent = 0.000001f;
constexpr float kMostPercent = 99.999f;
constexpr const char* kLowest = ", the lowest allowed.";

// G follows from k and the kelvin temperature, narrowed to float.
void EnergyFromRate(FirstOrderCalc::Values& c) {
  c.G = ToSingle(FreeEnergyFromRate(c.k, c.TK));
}

}  // namespace

void FirstOrderCalc::Load() {
  v = Values{};
  v.TC = kStartCelsius;
  v.TK = ToSingle(kStartCelsius + kKelvinOffset);
  v.percent = 50;
  v.time = 600;
  // ln(100/50)/600 = 0.693/600 ≈ 0.001155 /s, the rate at which 50 % reacts in 600 s.
  v.k = ToSingle(FirstOrderSolve(50, 600));
  EnergyFromRate(v);
  EnergyFactor = 1.0;
  LockMask = 0;
  FirstOrderRefresh();
  // From LockMask 0, options 1, 2 and 5 set bits 0 and 2, giving 5: time edits solve k, rate edits
  // solve the time, percent edits solve k.
  OptLock(1);
  OptLock(2);
  OptLock(5);
}

std::string FirstOrderCalc::QuantityName(int index) const {
  switch (index) {
    case kTC: return "the temperature in degrees C";
    case kTK: return "the temperature in kelvin";
    case kTime: return "the reaction time";
    case kRate: return "the rate constant";
    case kPercent: return "the percentage of reaction";
    default: return "";
  }
}

void FirstOrderCalc::Store(int index, const std::string& text) {
  const float value = ValPoint(text);  // a decimal comma (pasted) counts as a point
  switch (index) {
    case kTC: v.TC = value; break;
    // Only the kelvin value is clamped when stored (a typed 50 is kept as 70), so Recalc reads the
    // raw text to notice the hold.
    case kTK: v.TK = SngMax(value, kLowestKelvin); break;
    case kTime: v.time = value; break;
    case kRate: v.k = value; break;
    case kPercent: v.percent = value; break;
    default: break;
  }
}

std::string FirstOrderCalc::FirstOrderRecalc(int index) {
  Values c = v;
  // The phrase after the value when the typed value is held at a limit, and the box that
  // shows the value held (the kelvin box for either temperature).
  const char* why = nullptr;
  int held = index;
  switch (index) {
    case kTC:
      // TC is compared before KelvinFromCelsius clamps it; the note names the kelvin box: "The
      // temperature is held at 70.00 K, the lowest allowed."
      if (c.TC < LowestCelsius()) why = kLowest, held = kTK;
      KelvinFromCelsius(c.TC, c.TK);
      EnergyFromRate(c);
      break;
    case kTK:
      // Store already raised TK to the lowest kelvin, so only the typed text shows whether it was
      // below.
      if (ValPoint(CurrentText(kTK)) < kLowestKelvin) why = kLowest;
      CelsiusFromKelvin(c.TC, c.TK);
      EnergyFromRate(c);
      break;
    case kTime:
      if (c.time < kShortestTime) why = ", the shortest allowed.";
      c.time = SngMax(c.time, kShortestTime);
      // Bit 1 set keeps k and recomputes the percentage (0.001155 /s over 1200 s gives 100 - 100/4
      // = 75 %); clear keeps the percentage and solves k, G following.
      if (LockMask & 2) {
        c.percent = ToSingle(PercentReaction(c.time, c.k));
      } else {
        c.k = ToSingle(FirstOrderSolve(c.percent, c.time));
        EnergyFromRate(c);
      }
      break;
    case kRate:
      if (c.k < kLeastRate) why = kLowest;
      c.k = SngMax(c.k, kLeastRate);
      // Bit 2 set keeps the percentage and solves the time (50 % at 0.002 /s gives 346.6 s); clear
      // keeps the time and recomputes the percentage.
      if (LockMask & 4)
        c.time = ToSingle(FirstOrderSolve(c.percent, c.k));
      else
        c.percent = ToSingle(PercentReaction(c.time, c.k));
      EnergyFromRate(c);
      break;
    case kPercent:
      if (c.percent < kLeastPercent) why = kLowest;
      if (c.percent > kMostPercent) why = ", the highest allowed.";
      // Clamped because ln(100/(100-p)) is infinite at 100 and 0 at 0.
      c.percent = SngMax(c.percent, kLeastPercent);
      c.percent = SngMin(c.percent, kMostPercent);
      if (LockMask & 1) {
        c.k = ToSingle(FirstOrderSolve(c.percent, c.time));
        EnergyFromRate(c);
      } else {
        c.time = ToSingle(FirstOrderSolve(c.percent, c.k));
      }
      break;
    default:
      return "";
  }
  std::string fault = Fault(c, index);
  if (!fault.empty()) return fault;
  v = c;
  // The note is set only after the candidate passed Fault and replaced v.
  if (why) NoteHeld(held, ValueText(c, held), why);
  return "";
}

std::string FirstOrderCalc::Fault(const Values& c, int index) const {
  const char* kept = kPreviousValuesKept;
  if (std::string hot = TemperatureFault(index, c.TK, ValueText(c, index)); !hot.empty())
    return hot;
  if (c.G < 0 && c.k > 0 && std::isfinite(c.k) && std::isfinite(c.TK)) {
    // Faster than the Eyring relation allows at this temperature.
    return Subject(index) + " " + ValueText(c, index) +
           ": the free energy of activation would be negative at " + ValueText(c, kTK) + "." +
           kept;
  }
  // Negated comparisons make a NaN percentage fail here as well.
  if (!(c.percent < 100.0f))
    return std::string("The reaction would be complete (100 %) within the precision of the "
                       "calculation: choose a shorter time or a smaller rate constant.") + kept;
  if (!(c.percent > 0.0f))
    return std::string("The percentage of reaction would be 0 within the precision of the "
                       "calculation: choose a longer time or a larger rate constant.") + kept;
  if (!(c.time > 0.0f) || !std::isfinite(c.time))
    return std::string("The reaction time would be too short or too long to calculate.") + kept;
  if (!(c.k > 0.0f) || !std::isfinite(c.k))
    return std::string("The rate constant would be too small or too large to calculate.") + kept;
  if (!std::isfinite(c.G) || !std::isfinite(c.TC) || !std::isfinite(c.TK))
    return std::string("The free energy of activation cannot be calculated for these values.") +
           kept;
  return "";
}

std::string FirstOrderCalc::ValueText(const Values& c, int index) const {
  switch (index) {
    case kTC: return MessageValue(c.TC) + " deg C";
    case kTK: return MessageValue(c.TK) + " K";
    case kTime: return FormatTime(c.time) + " s";
    case kRate: return FormatRate(c.k) + " /s";
    case kPercent: return FormatPercent(c.percent) + " %";
    default: return "";
  }
}

// Each Put re-stores its value from the shown text, so v holds the displayed rounding before
// EndRefresh saves it; G is shown times EnergyFactor, e.g. 20 kcal as 83.72 kJ.
void FirstOrderCalc::FirstOrderRefresh() {
  Put(kTC, Format(v.TC, "0.00"));
  Put(kTK, Format(v.TK, "0.00"));
  Put(kPercent, FormatPercent(v.percent));
  Put(kTime, FormatTime(v.time));
  Put(kRate, FormatRate(v.k));
  energyText_ = Format(v.G * EnergyFactor, "0.00");
  EndRefresh();
}

std::string FirstOrderCalc::Step(int index, bool up, bool big) {
  switch (index) {
    case kTC:
    case kTK:
      // Both temperature boxes step Celsius by 1 or 10 and recalculate as a Celsius edit, which
      // clamps it and sets TK.
      v.TC = ToSingle(v.TC + (up ? 1.0 : -1.0) * (big ? 10.0 : 1.0));
      index = kTC;
      break;
    case kTime:
      v.time = StepByFactor(v.time, up, big);
      break;
    case kRate:
      v.k = StepByFactor(v.k, up, big);
      break;
    case kPercent: {
      const double d = big ? 20.0 : 5.0;
      // Down steps stay above zero; an up step past 99.999 is clamped by the recalculation without
      // a note, e.g. 90 + 20 gives 99.999.
      v.percent = up ? ToSingle(v.percent + d) : SngMax(ToSingle(v.percent - d), 0.00001f);
      break;
    }
    default:
      break;
  }
  return RecalcAndRefresh(index);
}

std::string FirstOrderCalc::EnergyCaption() const {
  return EnergyFactor != 1.0 ? "Delta G (kJ)" : "Delta G (kcal)";
}
