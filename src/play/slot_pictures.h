#pragma once
// What a filled slot of a slot group pictures. A slot child with one frame for each item
// of its group shows the item laid in it (any item of such a group fits any slot). The
// save keeps only which slots are filled and which items are placed (taken, not held), so
// a restore lays the placed items back: each in its own slot if that one is filled, the
// rest in item order over the remaining filled slots in slot order.

#include <vector>

namespace pv {

class Clip;

// The item each slot of `slots` shows (0 for an empty slot). The group's items are its
// slot numbers; `filled[i]` and `placed[i]` are those of slot and item `slots[i]`.
std::vector<int> itemsInSlots(const std::vector<int>& slots, const std::vector<bool>& filled,
                              const std::vector<bool>& placed);

// Shows `slot` picturing `item`, one of the group's `items`; a one-frame slot only shows.
void showSlotItem(Clip& slot, const std::vector<int>& items, int item);

}  // namespace pv
