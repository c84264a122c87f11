#pragma once
// The inventory panel `inventary`: a column of 48 slot boxes with the icons of the held
// items, four slots in view. Picking an item up records it, places its icon in the next
// slot, scrolls the column when needed and flies a copy of the item from the tap into its
// slot; using it up takes the icon and its box out and closes the gap. The panel clip
// carries no script: everything here works on the lists and the panel's children.
//
// The play screen owns one; the spec's names of the operations are given beside them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip.h"
#include "platform/core/tweens.h"

namespace pv {

class PlayScreen;

// N of an icon name "i"N; 0 when the name is not of that form.
int itemNumber(const std::string& iconName);

class Inventory {
 public:
  // Column motion settles with a small overshoot; the copy pops to the middle with the
  // same ease and then spins straight into its slot.
  static constexpr Ease kColumnEase = Ease::BackOut;
  static constexpr Ease kFlyToMiddleEase = Ease::BackOut;
  static constexpr Ease kFlyToSlotEase = Ease::Linear;
  static constexpr int kIcons = 53, kBoxes = 48;
  // Key of the icons' press handler: armed by `hideinventary`, taken off by `removel`.
  static constexpr const char* kIconPressKey = "downFun";

  explicit Inventory(PlayScreen& screen) : screen_(screen) {}

  // First frame: the lists and caches as at game start, the geometry read from `box1`,
  // the four boxes arranged from the top.
  void reset();

  // Item N picked up (`clickFunction`): held and saved at once, its icon in the next slot,
  // the column scrolled to it when full, a copy flying in from the tap; the input lock is
  // on until the copy lands.
  void pickUp(int item);
  // Icon "i"N used up (`objremfn`): no longer held, its icon and box taken out and the gap
  // closed.
  void remove(const std::string& icon);
  // The scroll buttons (`inupfn`, `indownfn`): the column one slot up or down while there
  // is more to show that way.
  void scrollUp();
  void scrollDown();
  // Start-up (`hideinventary`): the panel brought up over everything else the play screen
  // shows (the inspect window and the panels take items dragged out of it), icons hidden
  // and made pressable (each press goes to `press`), the held items restored by ascending
  // number, the caches filled.
  void arm(std::function<void(const std::shared_ptr<Clip>&)> press);
  // Takes off the press handlers that `arm` put on.
  void disarmIcons();

  // The panel, its clipped column (panel and column coordinates are the same), an icon
  // by item number or name, a box by name. Null when missing.
  std::shared_ptr<Clip> panel() const;
  std::shared_ptr<Clip> column() const;
  std::shared_ptr<Clip> icon(int item) const;
  std::shared_ptr<Clip> icon(const std::string& name) const;
  std::shared_ptr<DisplayObject> box(const std::string& name) const;

  // A dragged icon leaves the clipped column for the top of the panel, so it is drawn
  // over the rooms; docking puts it back on top of the column.
  void lift(const std::shared_ptr<Clip>& icon);
  void dock(const std::shared_ptr<Clip>& icon);
  // Where the caches say icon N rests (panel coordinates).
  Point cachedPosition(int item) const;

  // The lists, read by the dump and the tests.
  const std::vector<std::string>& collectArr() const { return collectArr_; }
  const std::vector<std::string>& boxArray() const { return boxArray_; }
  const std::vector<std::string>& temboxArr() const { return temboxArr_; }
  const std::vector<double>& posYarray() const { return posYarray_; }

 private:
  // The boxes in use at their top slots (`panarrange`).
  void arrangeFromTop();
  // Boxes and icons to the slots that end at the column's bottom (`panarrangerev1`,
  // `pancolarr1`).
  void arrangeFromBottom();
  void arrangeIconsFromBottom();
  // Item N, held, listed last and shown in the next top slot, a spare box taken for it when
  // the boxes in use are full; the count held.
  size_t addToColumn(int item);
  void restoreHeld(int item);
  // The fly-in: the copy, now in the middle, on into its slot (`OncompleteFunction1`), then
  // gone and the icon shown (`OncompleteFunction`).
  void flyCopyToSlot(int item, const std::shared_ptr<Clip>& copy);
  void landCopy(int item, const std::shared_ptr<Clip>& copy);
  // Icons straight to their slots for the count held (`invmovfn`).
  void snapIconsToSlots();
  // The whole column by `dy` when `room` says it may move; the input lock on until settled.
  void scroll(bool room, double dy);
  // The input lock off and the caches refreshed (`lovfn`).
  void settle();

  // Layout positions (panel coordinates), for B boxes in use or n held items.
  static double restingY(const DisplayObject& o);
  double topBoxY(size_t j) const;
  double bottomBoxY(size_t j, size_t boxes) const;
  Point topIcon(size_t k) const;
  Point bottomIcon(size_t k, size_t held) const;
  Point iconByCount(size_t k, size_t held) const;

  void moveBox(size_t j, double y);
  void moveIcon(size_t k, const TweenTarget& to);
  void showLastBox();
  void resetCaches();
  void refreshCaches();
  // Runs fn after ms, if the play screen still exists.
  void later(int ms, std::function<void(Inventory&)> fn);

  PlayScreen& screen_;
  std::vector<std::string> collectArr_;  // icon names of the held items, top first
  std::vector<std::string> boxArray_;    // boxes in use; box k frames icon k
  std::vector<std::string> temboxArr_;   // spare boxes, taken from the front
  double basex_ = 0, basey_ = 0, basew_ = 0, baseh_ = 0, paddin_ = 2;
  int limit_ = 4;
  // Slot positions of icons 1 to 53 at the last refresh; element 0 is a dummy.
  std::vector<double> posXarray_, posYarray_;
};

}  // namespace pv
