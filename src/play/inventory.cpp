#include "play/inventory.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "play/play_screen.h"
#include "state/gamevar.h"

namespace pv {
namespace {

// The column's thresholds, in panel coordinates. They belong to the slot art of
// inventory.json: a box is 78 x 78, the pitch `baseh_` is 80, the slots in view stand at
// y 0, 80, 160 and 240 and the first slot out of view at 320.
// - "inup" moves while the last box is lower than 245: at 320 or lower a later item is out
//   of view; at 240 the last item is already in the fourth slot.
constexpr double kScrollUpWhileLastBelow = 245;
// - "indown" moves while the first box is more than 20 above `basey_` (0): at -80 or higher
//   an earlier item is out of view; at 0 the column is at its top.
constexpr double kScrollDownMargin = 20;
// - a removal re-arranges while the last box is higher than 250: at 240 or above it is in
//   view, so the column closes up to end in the fourth slot; at 320 it is out of view and
//   the column stays where the player scrolled it.
constexpr double kRearrangeWhileLastAbove = 250;
// - the fly-in's middle point is the centre of the 800 x 480 stage, in play-screen
//   coordinates (the play screen stands at the stage's origin).
constexpr Point kFlyInMiddle{400, 240};
constexpr double kFlyInMiddleScale = 2;
constexpr double kFlyInTurns = 1440;  // four whole turns into the slot

constexpr int kMoveMs = 200;
constexpr int kFlyToMiddleMs = 500, kFlyToSlotMs = 200, kShowIconMs = 200;
constexpr int kSnapIconsMs = 210, kPickupCachesMs = 750, kRefreshMs = 250;
constexpr double kDropOutY = 700, kSlideOutX = 200;

std::string iconName(int item) {
  return "i" + std::to_string(item);
}

std::string boxName(int n) {
  return "box" + std::to_string(n);
}

}  // namespace

int itemNumber(const std::string& iconName) {
  if (iconName.size() < 2 || iconName.size() > 4) return 0;
  int n = 0;
  for (size_t c = 1; c < iconName.size(); ++c) {
    if (iconName[c] < '0' || iconName[c] > '9') return 0;
    n = n * 10 + (iconName[c] - '0');
  }
  return n;
}

// ---- lookups ----

std::shared_ptr<Clip> Inventory::panel() const {
  return screen_.child("inventary");
}

// The play screen may come without the bag; a bag has everything the content check asks
// of it, so a part of it missing is a fault.
std::shared_ptr<Clip> Inventory::column() const {
  auto p = panel();
  return p ? requiredChild(*p, "column") : nullptr;
}

std::shared_ptr<Clip> Inventory::icon(const std::string& name) const {
  // An icon is in the column, or on top of the panel while it is dragged.
  auto c = column();
  if (!c) return nullptr;
  if (auto i = c->child(name)) return i;
  return requiredChild(*panel(), name);
}

std::shared_ptr<Clip> Inventory::icon(int item) const {
  return icon(iconName(item));
}

std::shared_ptr<DisplayObject> Inventory::box(const std::string& name) const {
  auto c = column();
  return c ? requiredChild(*c, name) : nullptr;
}

namespace {

void reparentKeepingPlace(DisplayObject& to, const std::shared_ptr<Clip>& icon) {
  Point at{icon->x(), icon->y()};
  if (DisplayObject* from = icon->parent()) at = to.globalToLocal(from->localToGlobal(at));
  to.addChild(icon);  // on top of every other child
  icon->setPosition(at.x, at.y);
}

}  // namespace

void Inventory::lift(const std::shared_ptr<Clip>& icon) {
  if (auto p = panel()) reparentKeepingPlace(*p, icon);
}

void Inventory::dock(const std::shared_ptr<Clip>& icon) {
  if (auto c = column()) reparentKeepingPlace(*c, icon);
}

Point Inventory::cachedPosition(int item) const {
  if (item > 0 && static_cast<size_t>(item) < posXarray_.size())
    return {posXarray_[item], posYarray_[item]};
  auto i = icon(item);
  return i ? Point{i->x(), i->y()} : Point{};
}

// ---- layouts ----

double Inventory::topBoxY(size_t j) const {
  return j == 0 ? basey_ : j * baseh_;
}

double Inventory::bottomBoxY(size_t j, size_t boxes) const {
  return (static_cast<double>(j) + 4 - static_cast<double>(boxes)) * baseh_;
}

Point Inventory::topIcon(size_t k) const {
  return {basex_ + basew_ / 2, basey_ + k * baseh_ + baseh_ / 2};
}

Point Inventory::bottomIcon(size_t k, size_t held) const {
  return {basex_ + basew_ / 2,
          basey_ + (static_cast<double>(k) + 4 - static_cast<double>(held)) * baseh_ + baseh_ / 2};
}

Point Inventory::iconByCount(size_t k, size_t held) const {
  return held <= 4 ? topIcon(k) : bottomIcon(k, held);
}

void Inventory::moveBox(size_t j, double y) {
  screen_.engine().tweens().to(box(boxArray_[j]), kMoveMs, TweenTarget().toX(basex_).toY(y),
                               kColumnEase);
}

void Inventory::moveIcon(size_t k, const TweenTarget& to) {
  screen_.engine().tweens().to(icon(collectArr_[k]), kMoveMs, to, kColumnEase);
}

void Inventory::showLastBox() {
  if (boxArray_.empty()) return;
  if (auto b = box(boxArray_.back())) b->setVisible(true);
}

void Inventory::later(int ms, std::function<void(Inventory&)> fn) {
  std::weak_ptr<DisplayObject> weak = screen_.weak_from_this();
  screen_.engine().timers().after(ms, [weak, fn] {
    if (auto s = weak.lock()) fn(static_cast<PlayScreen&>(*s).inventory());
  });
}

// ---- start ----

void Inventory::reset() {
  resetCaches();
  collectArr_.clear();
  boxArray_.clear();
  temboxArr_.clear();
  for (int n = 1; n <= 4; ++n) boxArray_.push_back(boxName(n));
  for (int n = 5; n <= kBoxes; ++n) temboxArr_.push_back(boxName(n));
  auto box1 = box("box1");
  if (!box1) return;
  const Rect size = box1->bounds(box1.get());
  basex_ = box1->x();
  basey_ = box1->y();
  basew_ = size.width;
  paddin_ = 2;
  baseh_ = size.height + paddin_;
  limit_ = 4;
  arrangeFromTop();
}

void Inventory::arrangeFromTop() {
  showLastBox();
  for (size_t j = 0; j < boxArray_.size(); ++j) moveBox(j, topBoxY(j));
}

void Inventory::arm(std::function<void(const std::shared_ptr<Clip>&)> press) {
  // Dragged icons ride on top of the panel, so it stands over everything the play screen
  // shows: the rooms, and the panels and the inspect window that items are dragged onto.
  if (auto p = panel(); p && p->parent() == &screen_) screen_.addChild(p);
  resetCaches();
  for (int n = 1; n <= kIcons; ++n) {
    auto i = icon(n);
    if (!i) continue;
    i->setVisible(false);
    i->setMouseChildren(false);
    i->setButtonMode(true);
    std::weak_ptr<Clip> weak = i;
    i->on(EventType::Press, kIconPressKey, [weak, press](PointerEvent&) {
      if (auto pressed = weak.lock()) press(pressed);
    });
  }
  Gamevar& gv = Gamevar::instance();
  for (int n = 1; n <= kIcons; ++n)
    if (gv.get("i", n)) restoreHeld(n);
  refreshCaches();
}

void Inventory::disarmIcons() {
  for (int n = 1; n <= kIcons; ++n)
    if (auto i = icon(n)) i->off(EventType::Press, kIconPressKey);
}

// `sharedinvfn`: a held item back in the column when play starts, boxes set at once.
void Inventory::restoreHeld(int item) {
  addToColumn(item);
  for (size_t j = 0; j < boxArray_.size(); ++j)
    if (auto b = box(boxArray_[j])) b->setPosition(basex_, topBoxY(j));
}

size_t Inventory::addToColumn(int item) {
  collectArr_.push_back(iconName(item));
  const size_t n = collectArr_.size();
  if (n > boxArray_.size() && !temboxArr_.empty()) {
    boxArray_.push_back(temboxArr_.front());
    temboxArr_.erase(temboxArr_.begin());
  }
  if (auto i = icon(item)) {
    dock(i);
    const Point at = topIcon(n - 1);
    i->setPosition(at.x, at.y);
    i->setVisible(true);
  }
  return n;
}

// ---- picking up ----

void Inventory::pickUp(int item) {
  Gamevar& gv = Gamevar::instance();
  gv.enablefalse();
  gv.save("i", item, true);
  // In the bag at once: the fly-in only shows where it went.
  const size_t n = addToColumn(item);
  if (n <= 4) {
    for (size_t j = 0; j < boxArray_.size(); ++j) moveBox(j, topBoxY(j));
  } else {
    for (size_t j = 0; j < boxArray_.size(); ++j) moveBox(j, bottomBoxY(j, boxArray_.size()));
    for (size_t k = 0; k < n; ++k) {
      const Point at = bottomIcon(k, n);
      moveIcon(k, TweenTarget().toX(at.x).toY(at.y));
    }
  }

  // The copy flies from the tap to the middle of the stage, then into its slot.
  auto copy = screen_.engine().create("tweenMc");
  const Point from = screen_.mousePosition();
  screen_.addChild(copy);  // its first frame stops it and takes it off pointer input
  copy->gotoAndStop(item);
  copy->setPosition(from.x, from.y);
  std::weak_ptr<Clip> weakCopy = copy;
  std::weak_ptr<DisplayObject> weakScreen = screen_.weak_from_this();
  screen_.engine().tweens().to(
      copy, kFlyToMiddleMs,
      TweenTarget().toX(kFlyInMiddle.x).toY(kFlyInMiddle.y).toScale(kFlyInMiddleScale),
      kFlyToMiddleEase, [weakScreen, weakCopy, item] {
        auto s = weakScreen.lock();
        auto c = weakCopy.lock();
        if (s && c) static_cast<PlayScreen&>(*s).inventory().flyCopyToSlot(item, c);
      });

  if (n >= 4) later(kSnapIconsMs, [](Inventory& inv) { inv.snapIconsToSlots(); });
  later(kPickupCachesMs, [](Inventory& inv) { inv.settle(); });
}

void Inventory::flyCopyToSlot(int item, const std::shared_ptr<Clip>& copy) {
  Point target{basex_ + basew_ / 2, basey_ + baseh_ / 2};
  if (collectArr_.size() < 5) {
    if (!collectArr_.empty())
      if (auto last = icon(collectArr_.back())) target = {last->x(), last->y()};
  } else if (auto fourth = icon(collectArr_[3])) {
    target = {fourth->x(), basey_ + 3 * baseh_ + baseh_ / 2};
  }
  if (auto c = column()) target = screen_.globalToLocal(c->localToGlobal(target));
  std::weak_ptr<Clip> weakCopy = copy;
  std::weak_ptr<DisplayObject> weakScreen = screen_.weak_from_this();
  screen_.engine().tweens().to(
      copy, kFlyToSlotMs,
      TweenTarget().toX(target.x).toY(target.y).toRotation(kFlyInTurns).toScale(1), kFlyToSlotEase,
      [weakScreen, weakCopy, item] {
        auto s = weakScreen.lock();
        auto c = weakCopy.lock();
        if (s && c) static_cast<PlayScreen&>(*s).inventory().landCopy(item, c);
      });
  screen_.playsound("itemcollect");
}

void Inventory::landCopy(int item, const std::shared_ptr<Clip>& copy) {
  Gamevar::instance().enabletrue();
  screen_.engine().tweens().to(icon(item), kShowIconMs, TweenTarget().visibleAtEnd(true));
  copy->setVisible(false);
  copy->removeFromParent();
}

void Inventory::snapIconsToSlots() {
  const size_t n = collectArr_.size();
  for (size_t k = 0; k < n; ++k)
    if (auto i = icon(collectArr_[k])) i->setY(iconByCount(k, n).y);
}

// ---- caches ----

void Inventory::resetCaches() {
  posXarray_ = {0};
  posYarray_ = {0};
}

void Inventory::refreshCaches() {
  resetCaches();
  for (int n = 1; n <= kIcons; ++n) {
    auto i = icon(n);
    posXarray_.push_back(i ? i->x() : 0);
    posYarray_.push_back(i ? i->y() : 0);
  }
}

void Inventory::settle() {
  Gamevar::instance().enabletrue();
  refreshCaches();
}

// ---- scrolling ----

// Where a box or icon comes to rest: the column may still be moving (a scroll, a removal
// closing its gap) when the next press comes, and each move goes on from where the last
// one ends, so the column always ends on its slots.
double Inventory::restingY(const DisplayObject& o) {
  const auto& m = o.restingMatrix();
  return m ? m->ty : o.y();
}

void Inventory::scrollUp() {
  auto last = boxArray_.empty() ? nullptr : box(boxArray_.back());
  scroll(last && restingY(*last) > kScrollUpWhileLastBelow, -baseh_);
}

void Inventory::scrollDown() {
  auto first = boxArray_.empty() ? nullptr : box(boxArray_.front());
  scroll(first && restingY(*first) < basey_ - kScrollDownMargin, baseh_);
}

void Inventory::scroll(bool room, double dy) {
  if (room) {
    for (size_t j = 0; j < boxArray_.size(); ++j)
      if (auto b = box(boxArray_[j])) moveBox(j, restingY(*b) + dy);
    for (size_t k = 0; k < collectArr_.size(); ++k)
      if (auto i = icon(collectArr_[k])) moveIcon(k, TweenTarget().toY(restingY(*i) + dy));
  }
  Gamevar::instance().enablefalse();
  later(kRefreshMs, [](Inventory& inv) { inv.settle(); });
}

// ---- using up ----

void Inventory::remove(const std::string& name) {
  const int item = itemNumber(name);
  if (auto held = FlagTable::get().flag(Family::Item, item)) Gamevar::instance().save(*held, false);

  const auto held = std::find(collectArr_.begin(), collectArr_.end(), name);
  if (held != collectArr_.end()) {
    const size_t idx = static_cast<size_t>(held - collectArr_.begin());
    auto i = icon(name);
    auto gone = box(boxArray_[idx]);
    const double boxy = gone ? restingY(*gone) : topBoxY(idx);
    Tweens& tweens = screen_.engine().tweens();
    if (i) {
      i->setVisible(false);
      // Hidden at the end too: this takes over a show still pending from its fly-in.
      tweens.to(i, kMoveMs, TweenTarget().toY(kDropOutY).visibleAtEnd(false), kColumnEase);
    }
    if (gone) tweens.to(gone, kMoveMs, TweenTarget().toX(gone->x() + kSlideOutX), kColumnEase);
    temboxArr_.push_back(boxArray_[idx]);
    boxArray_.erase(boxArray_.begin() + static_cast<long>(idx));
    collectArr_.erase(held);
    showLastBox();
    for (size_t j = idx; j < boxArray_.size(); ++j) moveBox(j, boxy + (j - idx) * baseh_);
    for (size_t k = idx; k < collectArr_.size(); ++k)
      moveIcon(k,
               TweenTarget().toX(basex_ + basew_ / 2).toY(boxy + (k - idx) * baseh_ + baseh_ / 2));
  }

  if (boxArray_.size() < 4) {
    while (boxArray_.size() < 4 && !temboxArr_.empty()) {
      auto before = boxArray_.empty() ? nullptr : box(boxArray_.back());
      const double y = before ? restingY(*before) + baseh_ : basey_;
      boxArray_.push_back(temboxArr_.front());
      temboxArr_.erase(temboxArr_.begin());
      moveBox(boxArray_.size() - 1, y);
    }
    arrangeFromBottom();
  } else if (auto last = box(boxArray_.back());
             last && restingY(*last) < kRearrangeWhileLastAbove) {
    arrangeFromBottom();
  }
  later(kRefreshMs, [](Inventory& inv) { inv.refreshCaches(); });
}

void Inventory::arrangeFromBottom() {
  showLastBox();
  for (size_t j = 0; j < boxArray_.size(); ++j) moveBox(j, bottomBoxY(j, boxArray_.size()));
  arrangeIconsFromBottom();
}

void Inventory::arrangeIconsFromBottom() {
  const size_t n = collectArr_.size();
  for (size_t k = 0; k < n; ++k) {
    const Point at = iconByCount(k, n);
    moveIcon(k, TweenTarget().toX(at.x).toY(at.y));
  }
  later(kRefreshMs, [](Inventory& inv) { inv.refreshCaches(); });
}

}  // namespace pv
