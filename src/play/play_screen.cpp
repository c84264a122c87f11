#include "play/play_screen.h"

#include "platform/core/engine.h"
#include "platform/core/sound.h"
#include "play/inspect_window.h"
#include "play/tap_routes.h"
#include "shell/admob_example.h"
#include "state/gamevar.h"
#include "state/level.h"
#include "state/save_store.h"

namespace pv {

PlayScreen::PlayScreen(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  setTraceName("play");
  // A room's art that takes no tap never hides the tappable things below it.
  setTapsFallThrough(true);
  addFrameScript(1, [this] { firstFrame(); });
  // Each close-up remembers the room it belongs to.
  for (const LevelRoom& room : Level::current().rooms()) {
    const int frame = cls.frameOf(room.room);
    if (room.back.empty() || !frame) continue;
    addFrameScript(frame, [this, back = room.back] { backFrame = back; });
  }
}

AdMobExample* PlayScreen::root() const {
  return dynamic_cast<AdMobExample*>(parent());
}

Sound& PlayScreen::sound() const {
  return root()->services().sound;
}

void PlayScreen::clickFunction(int item) {
  if (engine().trace().enabled())
    engine().trace().emit("inventory", {{"op", "clickFunction"}, {"item", item}});
  inventory_.clickFunction(item);
}

void PlayScreen::objremfn(const std::string& icon) {
  if (engine().trace().enabled())
    engine().trace().emit("inventory", {{"op", "objremfn"}, {"icon", icon}});
  inventory_.objremfn(icon);
}

void PlayScreen::playsound(const std::string& name) {
  if (Gamevar::instance().effctsound && root()) sound().play(name);
}

// ---- start-up ----

void PlayScreen::firstFrame() {
  stop();
  Gamevar& gv = Gamevar::instance();
  gv.stageIns = weak_from_this();
  zoomsvar = false;
  if (auto bag = child("inventary")) bag->setCoversBelow(true);  // the room ends at the bag
  inventory_.reset();
  sval = 0.3;
  bgsoundon = true;
  startMusic();
  if (root()) {
    if (auto mute = root()->mute()) {
      mute->gotoAndStop(1);
      mute->setButtonMode(true);
      mute->on(EventType::Press, "pressf", [this](PointerEvent&) { pressf(); });
    }
  }
  engine().timers().after(
      10, [weak = std::weak_ptr<Clip>(std::static_pointer_cast<Clip>(shared_from_this()))] {
        if (auto self = weak.lock()) static_cast<PlayScreen&>(*self).startgame();
      });
  if (root()) root()->sharedA().markSaved();
  gotoAndStop("pg1");
  for (Flag flag : Level::current().startFlags()) gv.save(flag, true);
}

void PlayScreen::startgame() {
  backFrame.clear();
  lastobj.clear();
  clicked = false;
  Gamevar::instance().stageIns = weak_from_this();
  inventaryitemcount = 53;
  if (auto iner = child("iner")) {
    iner->setScaleX(0);
    iner->setScaleY(0);
  }
  interaction();
  hideinventary();
  // Owned by the play screen: leaving the play page by any way drops it with the screen.
  engine().stage().on(EventType::Tap, "zoomFun", weak_from_this(),
                      [this](PointerEvent& e) { zoomFun(e); });
}

void PlayScreen::interaction() {
  Gamevar::instance().timeCount = 0;
  id = engine().timers().every(1000, [] { ++Gamevar::instance().timeCount; });
}

// ---- taps ----

void PlayScreen::zoomFun(PointerEvent& e) {
  const std::string name = e.target ? e.target->name() : std::string();
  switch (routeFor(name)) {
    case RouteKind::None:
      break;
    case RouteKind::Back:
      playsound("Button");
      gotoAndStop(backFrame);
      break;
    case RouteKind::InventoryUp:
      inupfn();
      break;
    case RouteKind::InventoryDown:
      indownfn();
      break;
    case RouteKind::RoomFrame:
    case RouteKind::ZoomFrame:
      playsound("arrowsnd");
      gotoAndStop(name);
      break;
    case RouteKind::Credits:
      openCredits();
      break;
    case RouteKind::CloseInspect:
      closeInspect();
      break;
    case RouteKind::MainFrame:
      gotoAndStop("main");
      break;
  }
}

// ---- inspect window ----

InspectWindow* PlayScreen::iner() const {
  return dynamic_cast<InspectWindow*>(childByName("iner").get());
}

void PlayScreen::openCredits() {
  if (InspectWindow* window = iner()) window->credits();
}

void PlayScreen::closeInspect() {
  if (InspectWindow* window = iner()) window->close();
}

// ---- music ----

void PlayScreen::startMusic() {
  gsoundval = sval;
  if (root()) sound().playMusic(gsound, kMusicLoops, gsoundval);
}

void PlayScreen::pressf() {
  auto mute = root() ? root()->mute() : nullptr;
  if (bgsoundon) {
    bgsoundon = false;
    if (mute) mute->gotoAndStop(2);
    sound().stopAll();
  } else {
    bgsoundon = true;
    sval = 0.3;
    startMusic();
    if (mute) mute->gotoAndStop(1);
  }
}

// ---- teardown ----

void PlayScreen::removel() {
  if (root()) sound().stopAll();
  engine().timers().cancel(id);
  inventory_.disarmIcons();
  Stage& stage = engine().stage();
  stage.off(EventType::Leave, "upFun1");
  stage.off(EventType::Release, "upFun");
  stage.off(EventType::Tap, "zoomFun");
}

}  // namespace pv
