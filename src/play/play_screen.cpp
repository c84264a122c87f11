/*
 * Runs the play page from its first frame to its teardown. The first frame resets the parts and
 * shows "pg1", and a short timer then starts play: the clock, the icons and the stage handlers.
 * From there taps are routed by the target's name to a frame change, the inventory or the inspect
 * window, while presses on icons and releases go to the dragging. The teardown undoes the stage
 * handlers by the same event and key they were added with, so the two sides must change together.
 */
#include "play/play_screen.h"

#include "platform/core/engine.h"
#include "platform/core/sound.h"
#include "play/inspect_window.h"
#include "play/stage_listener.h"
#include "play/tap_routes.h"
#include "state/gamevar.h"
#include "state/level.h"
#include "state/save_store.h"

namespace pv {

PlayScreen::PlayScreen(Engine& engine, const ClipClass& cls, PlayServices services)
    : Clip(engine, cls), services_(services), music_(services.sound), timer_(engine.timers()) {
  setTraceName("play");
  // A room's art that takes no tap never hides the tappable things below it.
  setTapsFallThrough(true);
  addFrameScript(1, [this] { firstFrame(); });
  // Each close-up remembers the room it belongs to.
  for (const LevelRoom& room : Level::current().rooms()) {
    const int frame = cls.frameOf(room.room);
    if (room.back.empty() || !frame) continue;
    // The script runs when the close-up's frame is entered, so the back button has its target
    // whichever way the player came. The name is captured by copy.
    addFrameScript(frame, [this, back = room.back] { backFrame_ = back; });
  }
}

// Null when there is no parent or the parent is not a clip, so callers test it.
Clip* PlayScreen::holder() const {
  return dynamic_cast<Clip*>(parent());
}

void PlayScreen::giveItem(int item) {
  // Traced before the inventory acts, so the call shows even if the inventory then changes
  // nothing.
  if (engine().trace().enabled())
    engine().trace().emit("inventory", {{"op", "clickFunction"}, {"item", item}});
  inventory_.pickUp(item);
}

void PlayScreen::removeItem(const std::string& icon) {
  if (engine().trace().enabled())
    engine().trace().emit("inventory", {{"op", "objremfn"}, {"icon", icon}});
  inventory_.remove(icon);
}

void PlayScreen::playsound(const std::string& name) {
  if (Gamevar::instance().effctsound) services_.sound.play(name);
}

// ---- start-up ----

void PlayScreen::firstFrame() {
  stop();
  Gamevar& gv = Gamevar::instance();
  gv.stageIns = weak_from_this();
  zoomsvar_ = false;
  // A play screen may come without the bag or the inspect window (the content check
  // allows it); with them, they are set up here.
  if (auto bag = child("inventary")) bag->setCoversBelow(true);  // the room ends at the bag
  inventory_.reset();
  music_.start();
  armMute();
  // The rest of the start-up waits until this method has returned, with "pg1" shown and the start
  // flags saved. The weak pointer makes the timer do nothing if the screen has gone by then.
  engine().timers().after(
      10, [weak = std::weak_ptr<Clip>(std::static_pointer_cast<Clip>(shared_from_this()))] {
        if (auto self = weak.lock()) static_cast<PlayScreen&>(*self).startgame();
      });
  services_.sharedA.markSaved();
  gotoAndStop("pg1");
  for (Flag flag : Level::current().startFlags()) gv.save(flag, true);
}

// The mute button sits beside the play screen on the root.
void PlayScreen::armMute() {
  Clip* root = holder();
  // The button is optional: without a root or a `mute` child the music simply plays with no
  // switch.
  auto mute = root ? root->child("mute") : nullptr;
  if (!mute) return;
  mute->gotoAndStop(1);
  mute->setButtonMode(true);
  mute->on(EventType::Press, "pressf", [this](PointerEvent&) {
    Clip* root = holder();
    music_.toggle(root ? root->child("mute").get() : nullptr);
  });
}

// Clears what the last play may have left, a remembered close-up and a drag in progress, before
// input is armed.
void PlayScreen::startgame() {
  backFrame_.clear();
  drag_.reset();
  Gamevar::instance().stageIns = weak_from_this();
  if (auto window = child("iner")) {
    // At scale 0 the window takes no space on the screen until something scales it up.
    window->setScaleX(0);
    window->setScaleY(0);
  }
  if (InspectWindow* window = iner()) window->forget();
  timer_.start();  // `interaction`
  armInventory();  // `hideinventary`
  // Owned by the play screen: leaving the play page by any way drops it with the screen.
  engine().stage().on(EventType::Tap, "zoomFun", weak_from_this(),
                      [this](PointerEvent& e) { routeTap(e); });
}

void PlayScreen::armInventory() {
  // Held weakly, so the icons' handlers do not keep alive the screen that contains them.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  inventory_.arm([weak](const std::shared_ptr<Clip>& icon) {
    if (auto self = weak.lock()) static_cast<PlayScreen&>(*self).drag_.press(icon);
  });
  auto self = std::static_pointer_cast<PlayScreen>(shared_from_this());
  listenOnStage(engine().stage(), EventType::Release, "upFun", self, &PlayScreen::release);
  listenOnStage(engine().stage(), EventType::Leave, "upFun1", self, &PlayScreen::pointerLeft);
}

// ---- taps (`zoomFun`) ----

void PlayScreen::routeTap(PointerEvent& e) {
  // A tap that hit no object is routed under an empty name.
  const std::string name = e.target ? e.target->name() : std::string();
  switch (routeFor(name)) {
    case RouteKind::None:
      break;
    case RouteKind::Back:
      playsound("Button");
      gotoAndStop(backFrame_);
      break;
    case RouteKind::InventoryUp:
      inventory_.scrollUp();
      break;
    case RouteKind::InventoryDown:
      inventory_.scrollDown();
      break;
    case RouteKind::RoomFrame:
    case RouteKind::ZoomFrame:
      playsound("arrowsnd");
      // The tapped object carries the name of the frame it leads to: tapping one named "pg2" shows
      // "pg2".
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
  // Null both when the child is missing and when it is of another class, so one test covers both.
  return dynamic_cast<InspectWindow*>(childByName("iner").get());
}

void PlayScreen::openCredits() {
  if (InspectWindow* window = iner()) window->credits();
}

void PlayScreen::closeInspect() {
  if (InspectWindow* window = iner()) window->close();
}

// ---- teardown ----

void PlayScreen::tearDown() {
  music_.stopAll();
  timer_.stop();
  inventory_.disarmIcons();
  Stage& stage = engine().stage();
  stage.off(EventType::Leave, "upFun1");
  stage.off(EventType::Release, "upFun");
  stage.off(EventType::Tap, "zoomFun");
}

void PlayScreen::showEndScreen() {
  if (Clip* root = holder()) root->gotoAndStop("cong");
}

nlohmann::ordered_json PlayScreen::dump() const {
  // The window may be absent, and `lastobj` is then empty. `inventaryitemcount` is a constant 53;
  // the number of items held is the length of `collectArr`.
  const InspectWindow* window = iner();
  return {{"frame", currentFrame()},
          {"label", currentLabel()},
          {"backFrame", backFrame_},
          {"zoomsvar", zoomsvar_},
          {"lastobj", window ? window->lastobj() : std::string()},
          {"clicked", drag_.holding()},
          {"bgsoundon", music_.on()},
          {"inventaryitemcount", kInventaryitemcount},
          {"collectArr", inventory_.collectArr()},
          {"boxArray", inventory_.boxArray()}};
}

}  // namespace pv
