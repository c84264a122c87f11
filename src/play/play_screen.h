#pragma once
// The play screen `game_41`: every room is one of its frames ("pg1", "pg2", ... and the
// close-ups "zoom..."). It starts the music and the play timer, routes every tap on the
// screen by instance name to move between frames, offers `playsound` to the room
// objects, and is torn down by `removel` when the game is won. It owns the inventory
// (`Inventory`) and the drop rules (`DropRules`) and offers their operations under the
// names the room objects call; presses on icons and releases come here first, and those
// the inspect window `iner` takes go on to it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip.h"
#include "platform/core/timers.h"
#include "play/drop_rules.h"
#include "play/inventory.h"

namespace pv {

class AdMobExample;
class InspectWindow;
class Sound;

class PlayScreen : public Clip {
 public:
  PlayScreen(Engine& engine, const ClipClass& cls);

  void playsound(const std::string& name);
  void removel();

  // Inventory operations.
  // Both show in the trace as {"ev":"inventory","op":...}, whoever calls them.
  void clickFunction(int item);
  void objremfn(const std::string& icon);
  void hideinventary();
  void panarrange() { inventory_.panarrange(); }
  void inupfn() { inventory_.inupfn(); }
  void indownfn() { inventory_.indownfn(); }
  Inventory& inventory() { return inventory_; }
  const Inventory& inventory() const { return inventory_; }

  // Dragging: a press on an icon, a release anywhere, the pointer leaving the stage.
  void downFun(const std::shared_ptr<Clip>& icon);
  void upFun(PointerEvent& e);
  void upFun1(PointerEvent& e);
  // Inspect window operations: the taps on "credits" and "closeBtn".
  void openCredits();
  void closeInspect();
  // The inspect window `iner`; null when this play screen has none.
  InspectWindow* iner() const;

  // Fields shared with the inventory, the inspect window, the drop rules and the rooms.
  std::string backFrame;
  bool zoomsvar = false;
  std::string lastobj;
  bool clicked = false;
  std::weak_ptr<Clip> globalMc;
  int inventaryitemcount = 53;
  TimerId id = 0;
  bool bgsoundon = false;
  double sval = 0.3;
  std::string gsound = "sound1_bgm__3";
  double gsoundval = 0.3;

  static constexpr int kMusicLoops = 2147483647;

 private:
  // The icon back in the bag's column, at the slot the caches name.
  void sendHome(const std::shared_ptr<Clip>& icon);
  void firstFrame();
  void startgame();
  void interaction();
  void zoomFun(PointerEvent& e);
  void pressf();
  void startMusic();
  AdMobExample* root() const;
  Sound& sound() const;

  Inventory inventory_{*this};
  DropRules drops_{*this};
};

}  // namespace pv
