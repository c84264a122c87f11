/*
 * Scales float samples to 16 bits one by one, folding each left and right pair first for the mono
 * form.
 */
#include "platform/sound/pcm.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

int16_t toInt16(float sample) {
  // The symmetric scale maps -1 to -32767, so -32768 is not produced.
  return int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::vector<int16_t> toInt16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = toInt16(samples[i]);
  return out;
}

std::vector<int16_t> toInt16Mono(const std::vector<float>& stereo) {
  std::vector<int16_t> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = toInt16(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
  return out;
}

}  // namespace pv
