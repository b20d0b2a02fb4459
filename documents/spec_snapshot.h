// A spectrum record and its raw data as they were before a load: a load that does not finish
// (it fails, is given up or runs out of memory) puts them back.
#pragma once

#include <utility>
#include <vector>

#include "documents/spec_record.h"

class SpecSnapshot {
 public:
  SpecSnapshot(SpecRec& rec, std::vector<float>& raw)
      : rec_(rec), raw_(raw), rec0_(rec), raw0_(raw) {}
  SpecSnapshot(const SpecSnapshot&) = delete;
  SpecSnapshot& operator=(const SpecSnapshot&) = delete;

  // Swapped back, so that putting back needs no memory (it may have run out). Once only.
  void PutBack() noexcept {
    std::swap(rec_, rec0_);
    raw_.swap(raw0_);
  }

 private:
  SpecRec& rec_;
  std::vector<float>& raw_;
  SpecRec rec0_;
  std::vector<float> raw0_;
};
