#pragma once
// Small signal-processing parts of the synthesiser: a seeded random source (the same
// recipe always gives the same samples), a table sine, and a biquad filter.

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/sound/recipe.h"

namespace pv {

// xorshift64*: fast, and the same numbers on every platform and library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  double uniform() {  // 0 .. 1
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return double((state_ * 0x2545F4914F6CDD1Dull) >> 11) / double(1ull << 53);
  }
  double bipolar() { return uniform() * 2 - 1; }  // -1 .. 1

 private:
  uint64_t state_;
};

constexpr int kSineTableSize = 4096;
extern const std::array<float, kSineTableSize + 1> kSineTable;

// sin(2 pi phase) for phase in 0 .. 1, from a table with linear interpolation (it is
// called for every sample of every partial, so it must be cheap).
inline double tableSine(double phase) {
  double x = phase * kSineTableSize;
  int i = int(x);
  double f = x - i;
  i &= kSineTableSize - 1;
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// One second-order section (the audio-EQ cookbook forms); its cutoff may move every block.
class Biquad {
 public:
  void set(FilterType type, double freq, double q, double rate);
  double process(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace pv
