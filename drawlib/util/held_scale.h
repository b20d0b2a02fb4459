// A factor that buttons multiply step by step, held between a floor and a ceiling, so that
// every press can be undone by the opposite press: the part of a press that a bound stopped is
// kept and given back first.
#pragma once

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
