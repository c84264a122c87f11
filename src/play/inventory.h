#pragma once
// The inventory panel `inventary`: a column of 48 slot boxes with the icons of the held
// items, four slots in view. Picking an item up records it, places its icon in the next
// slot, scrolls the column when needed and flies a copy of the item from the tap into its
// slot; using it up takes the icon and its box out and closes the gap. The panel clip
// carries no script: everything here works on the lists and the panel's children.
//
// The play screen owns one and offers these operations under the same names.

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
  // the four boxes arranged (`panarrange`).
  void reset();
  void panarrange();

  void clickFunction(int item);
  void objremfn(const std::string& icon);
  void inupfn();
  void indownfn();
  void sharedinvfn(int item);
  // Start-up: the panel brought up over everything else the play screen shows (the
  // inspect window and the panels take items dragged out of it), icons hidden and made
  // pressable (each press goes to `press`), the held items restored by ascending number,
  // the caches filled.
  void hideinventary(std::function<void(const std::shared_ptr<Clip>&)> press);
  // Takes off the press handlers that `hideinventary` armed.
  void disarmIcons();

  void lovfn();
  void lovfn1();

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

  std::vector<std::string> collectArr;  // icon names of the held items, top first
  std::vector<std::string> boxArray;    // boxes in use; box k frames icon k
  std::vector<std::string> temboxArr;   // spare boxes, taken from the front
  double basex = 0, basey = 0, basew = 0, baseh = 0, paddin = 2;
  int limit = 4;
  // Slot positions of icons 1 to 53 at the last refresh; element 0 is a dummy.
  std::vector<double> posXarray, posYarray;

 private:
  void invmovfn();
  void OncompleteFunction1(int item, const std::shared_ptr<Clip>& copy);
  void OncompleteFunction(int item, const std::shared_ptr<Clip>& copy);
  void panarrangerev1();
  void pancolarr1();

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
};

}  // namespace pv
