#pragma once
// Pressing, dragging and releasing inventory icons on the play screen. A press holds one
// icon at a time (`clicked`, `globalMc`); items 12 to 53 then follow the pointer and the
// release hands them to the drop rules; whatever happened, and when the pointer leaves
// the stage, the icon goes back to the slot the caches name. Items 1 to 5, 10 and 11, and
// the paper pieces 6 to 9 until the paper assembly is asked for, belong to the inspect
// window: they do not follow. Once it is asked for, the pieces follow and their release
// tries the assembly's places.

#include <memory>

#include "play/drop_rules.h"

namespace pv {

class Clip;
class PlayScreen;

class IconDrag {
 public:
  explicit IconDrag(PlayScreen& screen) : screen_(screen), drops_(screen) {}

  // A press on an icon (`downFun`); ignored while another is held.
  void press(const std::shared_ptr<Clip>& icon);
  // A release anywhere (`upFun`): the drop is tried and the icon goes home.
  void release();
  // The pointer left the stage (`upFun1`): no drop is tried, and the icon goes home, so
  // nothing held is left lying over the room or the bag's buttons.
  void cancel();
  // A new game: nothing held.
  void reset() { clicked_ = false; }

  bool holding() const { return clicked_; }
  // The icon pressed last, held or not; null once it is gone.
  std::shared_ptr<Clip> held() const { return globalMc_.lock(); }

 private:
  // The icon back in the bag's column, at the slot the caches name.
  void sendHome(const std::shared_ptr<Clip>& icon);

  PlayScreen& screen_;
  DropRules drops_;
  bool clicked_ = false;
  std::weak_ptr<Clip> globalMc_;
};

}  // namespace pv
