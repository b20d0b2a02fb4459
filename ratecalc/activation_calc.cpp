/*
 * Keeps the temperature (C and K), the rate constant k, the half-life, and G, H and S consistent
 * under G = H - T S / 1000. Store puts a typed value into v, with energies divided by
 * EnergyFactor. ActivationRecalc derives the other values on a copy, and only a copy that passes
 * Fault replaces v. LockMask bits choose whether H or S is kept. Step nudges a value, and
 * ActivationRefresh writes v back to the boxes.
 */
#include "ratecalc/activation_calc.h"

#include <cmath>
#include <limits>

#include "drawlib/util/numbers.h"
#include "platform/runtime_numbers.h"
#include "ratecalc/eyring.h"
#include "ratecalc/hxutil.h"
#include "ratecalc/rate_format.h"

namespace {

// The half-life given to a rate constant of zero.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Limits that ActivationRecalc holds typed values to, reporting each hold through NoteHeld.
constexpr float kLeastRate = 1e-15f;
constexpr float kLongestHalfLife = 1e13f;
constexpr float kLeastFreeEnergy = 0.1f;

// k and half-life from G at TK.
void RateFromG(ActivationCalc::Values& c) {
  c.k = ToSingle(RateFromFreeEnergy(c.G, c.TK));
  // A k of 0 gets an infinite half-life, which Fault reports as too small.
  c.halfLife = c.k > 0 ? ToSingle(kHalfLifeFactor / c.k) : kInf;
}

// A changed temperature keeps H and S and moves G.
void FromTemperature(ActivationCalc::Values& c) {
  // S is divided by 1000 to match H's unit: H 12, S -10 and TK 300 give G = 12 + 3 = 15.
  c.G = ToSingle(c.H - static_cast<double>(c.S) * c.TK / 1000.0);
  RateFromG(c);
}

// G from k, then H (bit 0 set: S kept) or S (H kept).
void EnergiesFromRate(ActivationCalc::Values& c, int lockMask) {
  c.G = ToSingle(FreeEnergyFromRate(c.k, c.TK));
  if (lockMask & 1)
    c.H = ToSingle(c.G + static_cast<double>(c.S) * c.TK / 1000.0);
  else
    c.S = ToSingle((static_cast<double>(c.H) - c.G) * 1000.0 / c.TK);
}

bool Usable(float x) { return std::isfinite(x); }

}  // namespace

// The starting values are S 0 and H 12, so G is 12, and EnergyFactor 1 shows kcal units.
void ActivationCalc::Load() {
  v = Values{};
  v.S = 0;
  v.TC = kStartCelsius;
  v.TK = ToSingle(kStartCelsius + kKelvinOffset);
  v.H = 12;
  v.G = ToSingle(v.H - static_cast<double>(v.S) * v.TK / 1000.0);
  RateFromG(v);
  EnergyFactor = 1.0;
  LockMask = 0;
  ActivationRefresh();
  OptLock(1);
  OptLock(3);
  OptLock(5);
}

void ActivationCalc::Store(int index, const std::string& text) {
  const float value = ValPoint(text);  // a decimal comma (pasted) counts as a point
  switch (index) {
    case kTC: v.TC = value; break;
    case kTK: v.TK = SngMax(value, kLowestKelvin); break;
    case kRate: v.k = value; break;
    case kHalfLife: v.halfLife = value; break;
    // The boxes show energies multiplied by EnergyFactor, so the typed value is stored divided by
    // it.
    case kG: v.G = ToSingle(value / EnergyFactor); break;
    case kH: v.H = ToSingle(value / EnergyFactor); break;
    case kS: v.S = ToSingle(value / EnergyFactor); break;
    default: break;
  }
}

std::string ActivationCalc::QuantityName(int index) const {
  switch (index) {
    case kTC: return "the temperature in degrees C";
    case kTK: return "the temperature in kelvin";
    case kRate: return "the rate constant";
    case kHalfLife: return "the half-life";
    case kG: return "the free energy of activation";
    case kH: return "the enthalpy of activation";
    case kS: return "the entropy of activation";
    default: return "";
  }
}

std::string ActivationCalc::ValueText(const Values& c, int index) const {
  const bool joules = EnergyFactor != 1.0;
  switch (index) {
    case kTC: return MessageValue(c.TC) + " deg C";
    case kTK: return MessageValue(c.TK) + " K";
    case kRate: return FormatRate(c.k) + " /s";
    case kHalfLife: return FormatRate(c.halfLife) + " s";
    case kG: return MessageValue(ToSingle(c.G * EnergyFactor)) + (joules ? " kJ/mol" : " kcal/mol");
    case kH: return MessageValue(ToSingle(c.H * EnergyFactor)) + (joules ? " kJ/mol" : " kcal/mol");
    case kS: return MessageValue(ToSingle(c.S * EnergyFactor)) + (joules ? " J/(mol K)" : " eu");
    default: return "";
  }
}

// If the copy has a fault, its message is returned and v is left as it was.
std::string ActivationCalc::ActivationRecalc(int index) {
  Values c = v;
  // The typed value held at a limit: which box, and the phrase after its value.
  int held = -1;
  const char* why = "";
  switch (index) {
    case kTC:
      // A Celsius value below LowestCelsius is noted against the kelvin box.
      if (c.TC < LowestCelsius()) held = kTK, why = ", the lowest allowed.";
      KelvinFromCelsius(c.TC, c.TK);
      FromTemperature(c);
      break;
    case kTK:
      // Store has already held v.TK at kLowestKelvin, so the typed text is read again to tell
      // whether it was lower.
      if (ValPoint(CurrentText(kTK)) < kLowestKelvin)
        held = kTK, why = ", the lowest allowed.";
      CelsiusFromKelvin(c.TC, c.TK);
      FromTemperature(c);
      break;
    case kRate:
      if (c.k < kLeastRate) held = kRate, why = ", the lowest allowed.";
      c.k = SngMax(c.k, kLeastRate);
      c.halfLife = ToSingle(kHalfLifeFactor / c.k);
      EnergiesFromRate(c, LockMask);
      break;
    case kHalfLife:
      if (c.halfLife > kLongestHalfLife) held = kHalfLife, why = ", the longest allowed.";
      c.halfLife = SngMin(c.halfLife, kLongestHalfLife);
      // Written as !(x > 0), so a NaN half-life is refused as well.
      if (!(c.halfLife > 0)) return "The half-life must be greater than 0.";
      c.k = ToSingle(kHalfLifeFactor / c.halfLife);
      EnergiesFromRate(c, LockMask);
      break;
    case kG:
      if (c.G < kLeastFreeEnergy) held = kG, why = ", the lowest allowed.";
      c.G = SngMax(c.G, kLeastFreeEnergy);
      // With bit 0 set, S is kept and H moves; otherwise H is kept and S moves.
      if (LockMask & 1)
        c.H = ToSingle(c.G + static_cast<double>(c.S) * c.TK / 1000.0);
      else
        c.S = ToSingle((static_cast<double>(c.H) - c.G) * 1000.0 / c.TK);
      RateFromG(c);
      break;
    case kH:
      if (LockMask & 2) {
        c.G = ToSingle(c.H - static_cast<double>(c.S) * c.TK / 1000.0);
        // H is raised until G is 0.1: with S 20 and TK 300, a typed H of 5 gives G -1, so G
        // becomes 0.1 and H becomes 6.1.
        if (c.G < 0) {
          c.G = kLeastFreeEnergy;
          c.H = ToSingle(static_cast<double>(c.S) * c.TK / 1000.0 + 0.1);
          held = kH, why = ", so that the free energy of activation stays positive.";
        }
      } else {
        c.S = ToSingle((static_cast<double>(c.H) - c.G) * 1000.0 / c.TK);
      }
      RateFromG(c);
      break;
    case kS:
      if (LockMask & 4) {
        c.G = ToSingle(c.H - static_cast<double>(c.S) * c.TK / 1000.0);
        if (c.G < 0) {
          c.G = kLeastFreeEnergy;
          // S is lowered until G is 0.1: with H 12 and TK 300, S becomes 11.9 * 1000 / 300, about
          // 39.67.
          c.S = ToSingle((static_cast<double>(c.H) - 0.1) * 1000.0 / c.TK);
          held = kS, why = ", so that the free energy of activation stays positive.";
        }
      } else {
        c.H = ToSingle(static_cast<double>(c.S) * c.TK / 1000.0 + c.G);
      }
      RateFromG(c);
      break;
    default:
      return "";
  }
  std::string fault = Fault(c, index);
  if (!fault.empty()) return fault;
  v = c;
  if (held >= 0) NoteHeld(held, ValueText(c, held), why);
  return "";
}

std::string ActivationCalc::Fault(const Values& c, int index) const {
  // "<Quantity> <value>: <what goes wrong>." naming the value edited or stepped.
  const std::string at = Subject(index) + " " + ValueText(c, index) + ": ";
  const std::string kept = kPreviousValuesKept;
  // The checks run in order: temperature, then finiteness, then a negative G, then a rate too
  // small or too large.
  if (std::string hot = TemperatureFault(index, c.TK, ValueText(c, index)); !hot.empty())
    return hot;
  // A negative k or half-life fails the >= tests, just as a NaN does.
  bool finite = c.k >= 0 && c.halfLife >= 0;
  for (float x : {c.TC, c.TK, c.G, c.H, c.S}) finite = finite && Usable(x);
  if (!finite) return at + "the values cannot be calculated." + kept;
  if (c.G < 0)
    return at + (index == kTC || index == kTK
                     ? "the free energy of activation (delta H# - T delta S#) would be negative."
                     : "the free energy of activation would be negative at " +
                           ValueText(c, kTK) + ".") + kept;
  // A k of 0 or an infinite half-life is underflow; an infinite k or a half-life of 0 is overflow.
  if (c.k == 0 || !Usable(c.halfLife))
    return at + "the rate constant would be too small to calculate." + kept;
  if (!Usable(c.k) || c.halfLife == 0)
    return at + "the rate constant would be too large to calculate." + kept;
  return "";
}

void ActivationCalc::ActivationRefresh() {
  Put(kTC, Format(v.TC, "0.00"));
  Put(kTK, Format(v.TK, "0.00"));
  Put(kH, Format(v.H * EnergyFactor, "0.00"));
  Put(kS, Format(v.S * EnergyFactor, "0.00"));
  Put(kG, Format(v.G * EnergyFactor, "0.00"));
  Put(kRate, FormatRate(v.k));
  Put(kHalfLife, FormatRate(v.halfLife));
  EndRefresh();
}

std::string ActivationCalc::Step(int index, bool up, bool big) {
  const double sign = up ? 1.0 : -1.0;
  switch (index) {
    case kTC:
    case kTK:
      // Either temperature box moves TC by 1 or 5 degrees, and the result is recalculated as a
      // Celsius edit.
      v.TC = ToSingle(v.TC + sign * (big ? 5.0 : 1.0));
      index = kTC;
      break;
    case kRate:
      v.k = StepByFactor(v.k, up, big);
      break;
    case kG:
    case kH:
    case kS: {
      float& q = index == kG ? v.G : index == kH ? v.H : v.S;
      // The step is 0.1 or 1 in the unit shown, hence the division by EnergyFactor.
      q = ToSingle(q + sign * (big ? 1.0 : 0.1) / EnergyFactor);
      break;
    }
    default:
      break;
  }
  return RecalcAndRefresh(index);
}

std::string ActivationCalc::EnergyCaption(int index) const {
  const bool joules = EnergyFactor != 1.0;
  switch (index) {
    case kG: return joules ? "delta G# (kJ)" : "delta G# (kcal)";
    case kH: return joules ? "delta H# (kJ)" : "delta H# (kcal)";
    case kS: return joules ? "delta S# (J/deg-mol)" : "delta S# (eu)";
    default: return "";
  }
}
