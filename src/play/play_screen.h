#pragma once
// The play screen `game_41`: every room is one of its frames ("pg1", "pg2", ... and the
// close-ups "zoom..."). It routes every tap on the screen by instance name to move between
// frames, offers the effect sounds and the inventory's operations to the room objects, and
// is torn down when the game is won (`removel`). Its parts: the inventory (`Inventory`),
// the icon dragging with the drop rules (`IconDrag`), the music and its mute button
// (`Music`) and the play timer (`PlayTimer`); presses on icons and releases go to the
// dragging first, and those the inspect window `iner` takes go on to it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clip.h"
#include "play/icon_drag.h"
#include "play/inventory.h"
#include "play/music.h"
#include "play/play_services.h"
#include "play/play_timer.h"

namespace pv {

class InspectWindow;

class PlayScreen : public Clip {
 public:
  // The play page opens with the inventory's item count at its full 53.
  static constexpr int kInventaryitemcount = 53;

  PlayScreen(Engine& engine, const ClipClass& cls, PlayServices services);

  // Plays the named effect once, while effect sounds are on (`playsound`).
  void playsound(const std::string& name);
  // The game is won (`removel`): sounds and the play timer stop, the icons and the
  // stage's handlers are disarmed.
  void tearDown();
  // The game is won: the screen that holds this one shows its end frame "cong".
  void showEndScreen();

  // Item N into the inventory (`clickFunction`), icon `iN` out of it (`objremfn`). Both show
  // in the trace as {"ev":"inventory","op":...}, whoever calls them.
  void giveItem(int item);
  void removeItem(const std::string& icon);

  // True while a panel is open over the room (`zoomsvar`); the panel that opens sets it.
  bool zoomsvar() const { return zoomsvar_; }
  void setZoomsvar(bool open) { zoomsvar_ = open; }
  // The room the close-up shown belongs to, where its back button leads (`backFrame`);
  // empty in a room.
  const std::string& backFrame() const { return backFrame_; }

  // The parts, for the room objects, the inspect window and a look from outside.
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }
  const IconDrag& drag() const { return drag_; }
  const Music& music() const { return music_; }
  // The inspect window `iner`; null when this play screen has none.
  InspectWindow* iner() const;

  // What --dump-state shows of the play screen.
  nlohmann::ordered_json dump() const;

 private:
  void firstFrame();
  void startgame();
  void armMute();
  void armInventory();
  void routeTap(PointerEvent& e);
  void release(PointerEvent&) { drag_.release(); }
  void pointerLeft(PointerEvent&) { drag_.cancel(); }
  void openCredits();
  void closeInspect();
  // The clip this screen sits in (the root's `gameMc`); null off the root.
  Clip* holder() const;

  PlayServices services_;
  Inventory inventory_{*this};
  IconDrag drag_{*this};
  Music music_;
  PlayTimer timer_;
  std::string backFrame_;  // the room a close-up belongs to (`backFrame`)
  bool zoomsvar_ = false;
};

}  // namespace pv
