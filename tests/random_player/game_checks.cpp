/*
 * Compares the bag, the flags, the store, the input lock and the open panels with one another and
 * returns the first disagreement as text. The bag and store rules judge the present state alone;
 * the lock rule also needs the caller's quiet time. The panel rule spans calls through a
 * remembered start time, so one object must follow one game.
 */
#include "game_checks.h"

#include <algorithm>
#include <set>

#include "play/play_screen.h"
#include "rooms/panel.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_store.h"

namespace pv {
namespace {

constexpr int kItems = 53;

// "i12" gives 12; a name of one character or without the leading i gives 0, a number the item loop
// in `bagRules` never looks up.
int itemOf(const std::string& icon) {
  return icon.size() > 1 && icon[0] == 'i' ? std::stoi(icon.substr(1)) : 0;
}

// A panel rests closed on its frame 1; open, it shows its frame 2, or its last frame
// when it was solved before (its solved look).
bool panelOpen(const DisplayObject& object) {
  for (const auto& child : object.children()) {
    if (const auto* panel = dynamic_cast<const Panel*>(child.get()))
      if (panel->currentFrame() != 1) return true;
    if (panelOpen(*child)) return true;
  }
  return false;
}

std::string bagRules(const PlayScreen& play, const Gamevar& gv) {
  const std::vector<std::string>& bag = play.inventory().collectArr();
  // A set keeps one copy of each number, so a refused insert is what reveals a duplicate.
  std::set<int> inBag;
  for (const std::string& icon : bag)
    if (!inBag.insert(itemOf(icon)).second) return "item " + icon + " is twice in the bag";
  for (int n = 1; n <= kItems; ++n) {
    const std::string i = "i" + std::to_string(n), t = "t" + std::to_string(n);
    if (gv.get(i) != (inBag.count(n) > 0))
      return i + " is " + (gv.get(i) ? "held" : "not held") + " but the bag " +
             (inBag.count(n) ? "holds" : "lacks") + " it";
    // Checked in this direction only: `t` may stay true once the item has left the bag.
    if (gv.get(i) && !gv.get(t)) return i + " is in the bag but " + t + " was never taken";
  }
  return "";
}

std::string storeRule(const Gamevar& gv) {
  const SaveStore* store = gv.store();
  if (!store) return "";
  for (const std::string& name : FlagTable::get().names()) {
    if (name == "innerwindow") continue;  // the open window of papers, never saved
    if (gv.get(name) != store->readBool(name))
      return "flag " + name + " is " + (gv.get(name) ? "true" : "false") + " but its store key " +
             (store->readBool(name) ? "true" : "false");
  }
  return "";
}

}  // namespace

std::string GameRules::broken(const PlayScreen& play, long quietMs, long nowMs) {
  const Gamevar& gv = Gamevar::instance();
  if (std::string why = bagRules(play, gv); !why.empty()) return why;
  if (std::string why = storeRule(gv); !why.empty()) return why;
  if (quietMs > kLongestAnimationMs)
    if (auto target = gv.stageIns.lock(); target && !target->mouseChildren())
      return "the input lock is still on " + std::to_string(quietMs) +
             " ms after the last pointer event";
  const bool open = panelOpen(play);
  if (play.zoomsvar() && !open) return "zoomsvar is true while no panel is open";
  // The wait is timed from the first event that finds the mismatch and forgotten once it ends.
  // First seen at 10000, it still passes at 10535 and fails at 10536.
  if (!open || play.zoomsvar()) {
    panelWithoutZoomSince_ = -1;
  } else if (panelWithoutZoomSince_ < 0) {
    panelWithoutZoomSince_ = nowMs;
  } else if (nowMs - panelWithoutZoomSince_ > kPanelClosesWithinMs) {
    return "a panel is open with zoomsvar false for " +
           std::to_string(nowMs - panelWithoutZoomSince_) + " ms";
  }
  return "";
}

}  // namespace pv
