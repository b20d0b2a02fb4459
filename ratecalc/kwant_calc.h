// What the calculator's two windows share: boxes of linked quantities with the text-entry
// protocol, steps, three pairs of lock options and the "Joules" switch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "ratecalc/text_entry.h"

// Appended to the message of an arithmetic fault.
inline constexpr const char* kPreviousValuesKept = " The previous values are kept.";

class KwantCalc {
 public:
  virtual ~KwantCalc() = default;

  TextEntry entry;
  // Bits 0-2, one per pair of lock options.
  int16_t LockMask = 0;
  // Display factor of the energies: 1 (kcal) or 4.186 (kJ).
  double EnergyFactor = 1.0;

  // The text of box `index` as the last refresh wrote it.
  virtual const std::string& BoxText(int index) const = 0;
  // Back to the start values.
  virtual void Load() = 0;
  // Stores the value of box `index`'s text (typed or written) and keeps the text.
  void Change(int index, const std::string& text);
  // A step down or up, small or big, then recalculation and refresh; returns a fault message.
  virtual std::string Step(int index, bool up, bool big) = 0;

  // The "Joules" check box: energies shown in kJ or in kcal; refreshes.
  void SetJoules(bool on);
  // The box lost the focus: recalculates and refreshes when text was typed into it; true when
  // it refreshed. `fault` receives the message of an arithmetic fault or of a typed number out
  // of the 32-bit range (values kept); note() then tells whether the typed value was held at
  // a limit.
  bool LostFocus(int index, std::string& fault);
  // One line saying that the last recalculation held the typed value at a limit; "" if not.
  const std::string& note() const { return note_; }
  // Lock option 0-5 chosen: option 2n+1 sets bit n, option 2n clears it.
  void OptLock(int option);

 protected:
  // Stores the value of box `index`'s text.
  virtual void Store(int index, const std::string& text) = 0;
  // What box `index` holds, for messages: "the rate constant".
  virtual std::string QuantityName(int index) const = 0;
  // The text last written or typed into box `index`.
  const std::string& CurrentText(int index) const;
  // Recalculation after quantity `index` changed: "" or the message of an arithmetic fault,
  // in which case the values are left as they were.
  virtual std::string Recalc(int index) = 0;
  // Writes every box (storing each value as typed text would) and ends the text entry.
  virtual void Refresh() = 0;
  // Takes back the values of the last refresh.
  virtual void RestoreRefreshed() = 0;
  // Recalculation, the previous values on a fault, then the refresh. Only a `typed` value
  // keeps the note of a limit: a step is held there without a word.
  std::string RecalcAndRefresh(int index, bool typed = false);
  // Box `index`'s quantity opening a sentence: "The rate constant", "The temperature".
  std::string Subject(int index) const;
  // The note that the value typed into box `index` is held at `shown` (with its unit), `why`
  // following: ", the lowest allowed.".
  void NoteHeld(int index, const std::string& shown, const char* why);

  // The temperatures both windows take: a lower one typed is held at kLowestKelvin (and said),
  // a higher one than kHighestKelvin is refused.
  static constexpr float kLowestKelvin = 70.0f;
  static constexpr float kHighestKelvin = 1e6f;
  // kLowestKelvin in degrees Celsius.
  static float LowestCelsius();
  // A Celsius edit: TC at least LowestCelsius(), TK follows, so that the two boxes agree.
  static void KelvinFromCelsius(float& TC, float& TK);
  // A kelvin edit: TK at least kLowestKelvin, TC follows.
  static void CelsiusFromKelvin(float& TC, float& TK);
  // The refusal of a temperature above kHighestKelvin reached by an edit or a step of box
  // `index` whose value shows as `shown` (with its unit); "" for one within it.
  std::string TemperatureFault(int index, float TK, const std::string& shown) const;
  // A value in a message: two decimals, or the exponent form for very large or small
  // magnitudes ("1.00E+38").
  static std::string MessageValue(float x);
  // Set by a recalculation that holds a typed value at a limit.
  std::string note_;

  // A step of a rate constant or a time: times or divided by 1.1 (small) or 2 (big).
  static float StepByFactor(float x, bool up, bool big);

 private:
  // The message for a typed number beyond the 32-bit range, "" when it fits.
  std::string RangeFault(int index) const;
  std::array<std::string, 8> current_;
};

// A window's state `ValuesT` with `N` boxes: the boxes' texts and the values of the last
// refresh, which a fault brings back.
template <class ValuesT, int N>
class KwantCalcOf : public KwantCalc {
 public:
  using Values = ValuesT;
  static constexpr int kCount = N;
  using Texts = std::array<std::string, N>;

  Values v;

  const std::string& BoxText(int index) const override { return texts_[index]; }
  // The boxes' texts as the last refresh wrote them.
  const Texts& texts() const { return texts_; }

 protected:
  // A refresh writes box `index`: its text, whose value is then stored as typed text would be.
  void Put(int index, std::string text) {
    texts_[index] = std::move(text);
    Change(index, texts_[index]);
  }
  // The end of every refresh: the next key starts a new number, and these values are the ones
  // a fault returns to.
  void EndRefresh() {
    entry.Refreshed();
    refreshed_ = v;
  }
  void RestoreRefreshed() override { v = refreshed_; }

 private:
  Texts texts_;
  Values refreshed_;
};
