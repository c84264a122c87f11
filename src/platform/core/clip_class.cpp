/*
 * Answers timeline lookups by frame or label; keyAt stops at the first later key, so keys must be
 * in ascending order.
 */
#include "platform/core/clip_class.h"

namespace pv {

int Layer::keyAt(int frame) const {
  int found = -1;
  for (size_t i = 0; i < keys.size() && keys[i].at <= frame; ++i) found = static_cast<int>(i);
  return found;
}

int ClipClass::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  return it == labels.end() ? 0 : it->second;
}

std::string ClipClass::labelAt(int frame) const {
  // Of several labels on one frame, the first in map order wins.
  for (const auto& [label, at] : labels)
    if (at == frame) return label;
  return {};
}

}  // namespace pv
