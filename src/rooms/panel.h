#pragma once
// Panels: close-ups that open over a room in a slot of the play screen (`pz10` to `pz40`).
// Frame 1 is closed, frame 2 open with its exit button `exitbtn`; dial and sequence
// panels have a solved look on their last frame. The play screen's `zoomsvar` is true
// exactly while a panel is open: the panel sets it as it opens and clears it as it is
// left, solved, closed, or taken away open with its room.

#include <memory>
#include <string>
#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"
#include "state/level.h"

namespace pv {

class PlayScreen;

class Panel : public RoomObject {
 public:
  Panel(Engine& engine, const ClipClass& cls);
  ~Panel() override;

  // `exitbtnfunc`: leaves the panel unsolved.
  void exitbtnfunc();
  // Clears `zoomsvar` if this panel is the one that set it.
  void releaseZoom();
  // Back to frame 1, closed.
  void close();
  // What a solved panel shows once its flag is saved: `ms` later the slot's room object
  // `roomObject` plays from `frame` and the panel closes. The timer is the play screen's,
  // not the panel's: a panel left by its exit button meanwhile still has its room object
  // play, and a room left meanwhile shows the object solved when it is entered again.
  void showSolved(int ms, const std::string& roomObject, int frame);

  // The panel of a slot on the play screen opens (stops at frame 2).
  static void open(PlayScreen* play, const std::string& slot);

 protected:
  // Frame 2, once the exit button listens.
  virtual void opened() {}

 private:
  void restore() override { releaseZoom(); }

  std::weak_ptr<DisplayObject> zoomHolder_;  // the play screen whose zoomsvar it set
};

// An exit-only panel whose board's goal is a picture the player finds elsewhere: its child
// `picture` shows frame 1 (the empty frame) until the row's `picture` flag holds, frame 2
// (the picture found) from then on.
class PicturePanel : public Panel {
 public:
  PicturePanel(Engine& engine, const ClipClass& cls, Flag found);

 private:
  void opened() override;

  Flag found_;
};

// A panel with nothing but its exit button (its content brings its own logic).
RoomClass exitOnlyPanelClass(const LevelRow& row);

}  // namespace pv
