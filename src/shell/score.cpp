#include "shell/score.h"

namespace pv {

long scoreFor(int seconds) {
  const long t = seconds < 1 ? 1 : seconds;
  return (24000000L + t) / (2 * t);  // 12000000 / t, a half rounded up
}

std::array<int, 5> scoreDigitFrames(const std::string& score) {
  std::array<int, 5> frames{1, 1, 1, 1, 1};
  const size_t n = score.size();
  for (size_t i = 0; i < 5; ++i) {
    // Right-aligned when short, the first five digits when long.
    const long at = n <= 5 ? static_cast<long>(i) - static_cast<long>(5 - n) : static_cast<long>(i);
    if (at >= 0) frames[i] = score[static_cast<size_t>(at)] - '0' + 1;
  }
  return frames;
}

}  // namespace pv
