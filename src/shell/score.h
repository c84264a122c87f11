#pragma once
// The end screen's score: S = 12000000 / T seconds, rounded half up, shown in five
// digit clips. Short numbers are right-aligned with leading zeros; longer ones show their
// first five digits.

#include <array>
#include <string>

namespace pv {

// T of 0 has no score; it is shown as the score of 1 second.
long scoreFor(int seconds);

// Frame of each digit clip L1..L5: digit d shows at frame d + 1 (frame 1 for a leading zero).
std::array<int, 5> scoreDigitFrames(const std::string& score);

}  // namespace pv
