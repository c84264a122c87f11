#pragma once
// What a released icon does in the room: the single-target rules, the egg rule of the
// nest panel and the slot-group rules. The drop that completes a slot group gives its
// clue at once; the completion animation plays 250 ms later, only to show it. Every accepted drop
// runs the same use sequence (icon hidden, item removed, icon home, "objhit") before its own
// effect. A refused drop does nothing; the release handler then puts the icon back in its slot.

#include <memory>

#include "play/drop_tables.h"

namespace pv {

class Clip;
class PlayScreen;

class DropRules {
 public:
  static constexpr int kCompletionDelayMs = 250;

  explicit DropRules(PlayScreen& screen) : screen_(screen) {}

  // Tries the rule family of item N (12 to 53) with its released icon.
  void apply(int item, const std::shared_ptr<Clip>& icon);

 private:
  void single(const SingleTargetRule& rule, const std::shared_ptr<Clip>& icon);
  void egg(const std::shared_ptr<Clip>& icon);
  void slotGroup(const SlotGroupRule& group, int item, const std::shared_ptr<Clip>& icon);
  void completeLater(const SlotGroupRule& group);  // the timers hh to hh8
  void use(const std::shared_ptr<Clip>& icon, int item);

  bool shows(const char* room) const;
  bool inspectWindowClosed() const;

  PlayScreen& screen_;
};

}  // namespace pv
