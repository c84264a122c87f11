#include "platform/sound/pcm.h"

#include <algorithm>
#include <cmath>

namespace pv {

std::vector<int16_t> toInt16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace pv
