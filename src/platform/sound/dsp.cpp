/*
 * Builds the shared sine table once at static initialisation and computes filter coefficients,
 * leaving a filter's running state untouched.
 */
#include "platform/sound/dsp.h"

#include <algorithm>

namespace pv {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::array<float, kSineTableSize + 1> makeSineTable() {
  std::array<float, kSineTableSize + 1> t{};
  // The extra last entry lets tableSine read i + 1 at index 4095.
  for (int i = 0; i <= kSineTableSize; ++i) t[i] = float(std::sin(2 * kPi * i / kSineTableSize));
  return t;
}

}  // namespace

const std::array<float, kSineTableSize + 1> kSineTable = makeSineTable();

void Biquad::set(FilterType type, double freq, double q, double rate) {
  // Capped below half the rate (21609 Hz at 44100), which keeps w0 under pi and so alpha positive
  // for a positive q.
  double w0 = 2 * kPi * std::min(freq, rate * 0.49) / rate;
  double c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
  double a0 = 1 + alpha;
  double b0 = 1, b1 = 0, b2 = 0;
  switch (type) {
    case FilterType::Lowpass:
      b0 = b2 = (1 - c) / 2;
      b1 = 1 - c;
      break;
    case FilterType::Highpass:
      b0 = b2 = (1 + c) / 2;
      b1 = -(1 + c);
      break;
    case FilterType::Bandpass:  // 0 dB at the centre
      b0 = alpha;
      b2 = -alpha;
      break;
    case FilterType::None:
      b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
      return;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

}  // namespace pv
