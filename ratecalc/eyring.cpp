/*
 * Double-precision rate formulas linking rate constant and free energy of activation by the Eyring
 * relation, and first-order percentage, time and rate.
 */
#include "ratecalc/eyring.h"

#include <cmath>

double FreeEnergyFromRate(double k, double T) { return EyringFreeEnergy(T, k); }

double RateFromFreeEnergy(double G, double T) {
  return std::exp(std::log(T) + kLnBoltzmannOverPlanck - G * 1000.0 / (T * kGasConstantCal));
}

double PercentReaction(double time, double k) { return 100.0 - 100.0 / std::exp(time * k); }

double FirstOrderSolve(double percent, double x) {
  return std::log(100.0 / (100.0 - percent)) / x;
}
