#pragma once
// A synthesised sound: interleaved stereo float samples at 44100 Hz, peaks within -1..1.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pv {

struct Pcm {
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  std::vector<float> samples;  // left, right, left, right, ...
  bool loops = false;          // music: the end joins the start without a seam

  size_t frames() const { return samples.size() / kChannels; }
  double seconds() const { return double(frames()) / kRate; }
};

// 16-bit samples for devices and files; anything beyond full scale is clamped.
std::vector<int16_t> toInt16(const std::vector<float>& samples);
// The same of interleaved stereo folded into one channel, the mean of left and right.
std::vector<int16_t> toInt16Mono(const std::vector<float>& stereo);

}  // namespace pv
