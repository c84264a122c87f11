#pragma once
// The play screen `game_41`: every room is one of its frames ("pg1", "pg2", ... and the
// close-ups "zoom..."). It starts the music and the play timer, routes every tap on the
// screen by instance name to move between frames, offers `playsound` to the room
// objects, and is torn down by `removel` when the game is won. The inventory, the
// inspect window and the drop rules work on the fields declared here.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip.h"
#include "platform/core/timers.h"

namespace pv {

class AdMobExample;
class Sound;

class PlayScreen : public Clip {
 public:
  PlayScreen(Engine& engine, const ClipClass& cls);

  void playsound(const std::string& name);
  void removel();

  // Inventory operations (filled in by the inventory panel).
  void clickFunction(int item);
  void objremfn(const std::string& icon);
  void hideinventary();
  void panarrange();
  void inupfn();
  void indownfn();
  // Inspect window operations.
  void openCredits();
  void closeInspect();

  // Fields shared with the inventory, the inspect window, the drop rules and the rooms.
  std::string backFrame;
  bool zoomsvar = false;
  std::string lastobj;
  bool clicked = false;
  std::weak_ptr<DisplayObject> globalMc;
  int inventaryitemcount = 53;
  TimerId id = 0;
  bool bgsoundon = false;
  double sval = 0.3;
  std::string gsound = "sound1_bgm__3";
  double gsoundval = 0.3;

  std::vector<std::string> collectArr, boxArray, temboxArr;
  double basex = 0, basey = 0, paddin = 2, basew = 0, baseh = 0;
  int limit = 4;
  std::vector<double> posXarray, posYarray;  // element 0 is a dummy

  static constexpr int kMusicLoops = 2147483647;

 private:
  void firstFrame();
  void startgame();
  void interaction();
  void zoomFun(PointerEvent& e);
  void pressf();
  void startMusic();
  AdMobExample* root() const;
  Sound& sound() const;
};

}  // namespace pv
