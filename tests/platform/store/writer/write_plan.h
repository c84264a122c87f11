#pragma once
// The writes the kill test's child process makes, worked out the same way by the child
// and by the test: write `index` of run `seed`.

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/key_value_store.h"

namespace pv::testing {

struct PlannedWrite {
  std::string key;
  StoreValue value;
};

inline PlannedWrite plannedWrite(uint32_t seed, int index) {
  if (index == 0) return {"saved", std::string("saved")};
  // Few keys, so later writes often overwrite earlier ones and the last value counts.
  std::mt19937 random(seed * 100003u + static_cast<uint32_t>(index));
  static const char* const kFamilies[] = {"i", "t", "h"};
  std::string key = kFamilies[random() % 3] + std::to_string(1 + random() % 20);
  return {key, random() % 2 == 0};
}

}  // namespace pv::testing
