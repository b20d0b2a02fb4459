// A display factor that the height buttons multiply, held between a floor and a ceiling so that
// it never becomes 0 or infinite, and so that every press can be undone by the opposite press:
// the part of a press that a bound stopped is kept and given back first.
#pragma once

// Bounds of the calculated trace's vertical factor (`gVertMult`): far beyond any useful height
// (the trace is flat at the floor and far above the picture at the ceiling), and far inside the
// 32-bit float's range, also multiplied by a spectrum's values.
inline constexpr float kSimHeightMin = 1e-3f;
inline constexpr float kSimHeightMax = 1e9f;
// The experimental spectrum's factor (`gSpec.VertMult`); the floor is above the 0.011 below which
// a group item's saved factor is taken as unusable.
inline constexpr float kSpecHeightMin = 0.02f;
inline constexpr float kSpecHeightMax = 1e9f;
// The locked peak height (`VertLockHt`, twips above the baseline).
inline constexpr float kLockHeightMin = 1.0f;
inline constexpr float kLockHeightMax = 1e8f;

// value held within [low, high]; a value that is not a number becomes low.
float HoldHeight(float value, float low, float high);

class HeldScale {
 public:
  // The factor to multiply value by for a press of factor f (> 0): value x the result stays in
  // [low, high] (a value already outside goes no further out). The part of f not applied is
  // remembered while the value stays what this step made it (value x result, as a float
  // product); a value changed elsewhere starts afresh.
  float Step(float value, double f, float low, float high);
  // Forgets the part kept: the value was set elsewhere (an item restored), even to the same
  // number, and the next press moves it.
  void Forget() {
    beyond_ = 0;
    heldAt_ = 0;
  }

 private:
  double beyond_ = 0;  // natural logarithm of the presses' part not applied
  float heldAt_ = 0;
};
