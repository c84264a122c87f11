#pragma once
// The inspect window `iner`: a pop-up over the room with a large view of an item, the
// credits, or the paper assembly `papers` where the four paper pieces are fitted. It is
// open at scale 1.01 and closed at scale 0; closed, it rests on frame 1. Pressing a view
// item's icon opens its view and hides the icon until the window is closed again; the
// first press on a paper piece opens the assembly and places that piece by itself. While
// the assembly is open, pieces are dragged onto its empty places and leave the inventory.
//
// The play screen hands it the presses its rules take, the taps on "credits" and
// "closeBtn" and the releases of paper pieces; it works on the play screen's inventory
// and keeps `lastobj`, the icon (or "credits") it last opened for.

#include <memory>
#include <string>

#include "platform/core/clip.h"
#include "play/inspect_tables.h"

namespace pv {

class PlayScreen;

class InspectWindow : public Clip {
 public:
  static constexpr double kOpenScale = 1.01;

  InspectWindow(Engine& engine, const ClipClass& cls);

  // Closed for the presses and the credits: neither axis at 1.01. Open for the paper
  // drop: both at 1.01. (The room drops want both at 0.)
  bool shut() const { return scaleX() != kOpenScale && scaleY() != kOpenScale; }
  bool open() const { return scaleX() == kOpenScale && scaleY() == kOpenScale; }

  // A press on icon `i`N that `rule` takes (the play screen has already recorded it).
  void press(PressRule rule, Clip& icon, int item);
  // A tap on "credits".
  void credits();
  // A tap on "closeBtn".
  void close();
  // The release of paper piece N: the first empty place it overlaps takes it.
  void paperDrop(int item, const std::shared_ptr<Clip>& icon);
  // A new game: nothing opened yet.
  void forget() { lastobj_.clear(); }

  const std::string& lastobj() const { return lastobj_; }

 private:
  void openView(Clip& icon, int item);
  void firstPaper(Clip& icon, int item);
  void laterPaper(Clip& icon);
  void showAt(int frame);
  // Shows icon `name` ("i"N) again if its item is still held.
  void showIfHeld(const std::string& name);
  std::shared_ptr<Clip> papers() const;
  PlayScreen* screen() const;

  std::string lastobj_;
};

}  // namespace pv
