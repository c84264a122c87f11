#include "play/slot_pictures.h"

#include <algorithm>

#include "platform/core/clip.h"

namespace pv {

std::vector<int> itemsInSlots(const std::vector<int>& slots, const std::vector<bool>& filled,
                              const std::vector<bool>& placed) {
  const size_t n = slots.size();
  std::vector<int> shown(n, 0);
  std::vector<bool> laid(n, false);  // placed item i is shown in some slot
  for (size_t i = 0; i < n; ++i)
    if (filled[i] && placed[i]) {
      shown[i] = slots[i];
      laid[i] = true;
    }
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!filled[i] || shown[i]) continue;
    while (next < n && (!placed[next] || laid[next])) ++next;
    // A filled slot with no placed item left for it (a save that lost one) shows its own.
    if (next == n) {
      shown[i] = slots[i];
      continue;
    }
    shown[i] = slots[next];
    laid[next] = true;
  }
  return shown;
}

void showSlotItem(Clip& slot, const std::vector<int>& items, int item) {
  slot.setVisible(true);
  const auto at = std::find(items.begin(), items.end(), item);
  if (slot.totalFrames() > 1 && at != items.end())
    slot.gotoAndStop(1 + static_cast<int>(at - items.begin()));
}

}  // namespace pv
