#include "rooms/panel.h"

#include <algorithm>

#include "play/play_screen.h"
#include "rooms/level_rows.h"
#include "rooms/lock.h"

namespace pv {

Panel::Panel(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {
  setCoversBelow(true);  // an open panel's backdrop keeps the room's taps from it
  addFrameScript(2, [this] {
    stop();
    if (PlayScreen* play = links().play) {
      play->zoomsvar = true;
      zoomHolder_ = play->weak_from_this();
    }
    if (auto exit = child("exitbtn")) {
      exit->setButtonMode(true);
      onPress(*exit, "exitbtnfunc", [this] { exitbtnfunc(); });
    }
    opened();
  });
}

// A panel that goes away open (its room was left) leaves no panel marked open.
Panel::~Panel() {
  releaseZoom();
}

namespace {

// The lock flags that `object` and everything inside it wait for.
void collectLocksWaitedFor(const DisplayObject& object, std::vector<std::string>& out) {
  if (auto* room = dynamic_cast<const RoomObject*>(&object))
    for (std::string& f : room->locksWaitedFor()) out.push_back(std::move(f));
  for (const auto& c : object.children()) collectLocksWaitedFor(*c, out);
}

// Every lock on the screen under `object` whose flag is one of `flags` shakes.
void shakeLocks(DisplayObject& object, const std::vector<std::string>& flags) {
  if (auto* lock = dynamic_cast<Lock*>(&object))
    if (std::find(flags.begin(), flags.end(), lock->flagName()) != flags.end()) lock->refuse();
  for (const auto& c : object.children()) shakeLocks(*c, flags);
}

}  // namespace

void Panel::exitbtnfunc() {
  std::vector<std::string> locks;
  collectLocksWaitedFor(*this, locks);
  close();
  if (PlayScreen* play = links().play; play && !locks.empty()) shakeLocks(*play, locks);
}

void Panel::releaseZoom() {
  if (auto holder = zoomHolder_.lock()) static_cast<PlayScreen&>(*holder).zoomsvar = false;
  zoomHolder_.reset();
}

void Panel::close() {
  releaseZoom();
  gotoAndStop(1);
}

void Panel::showSolved(int ms, const std::string& roomObject, int frame) {
  PlayScreen* play = links().play;
  if (!play) return;
  std::weak_ptr<Clip> object = play->child(roomObject);
  std::weak_ptr<DisplayObject> panel = weak_from_this();
  engine().timers().after(ms, [object, panel, frame] {
    if (auto o = object.lock(); o && o->onStage() && o->currentFrame() == 1) o->gotoAndPlay(frame);
    if (auto p = panel.lock()) static_cast<Panel&>(*p).close();
  });
}

void Panel::open(PlayScreen* play, const std::string& slot) {
  if (!play) return;
  if (auto panel = play->child(slot)) panel->gotoAndStop(2);
}

const std::vector<const char*>& exitOnlyPanels() {
  // The bench box's panel and one like it for each further token board.
  return rowsFromLevel<const char*>({RowKind::ExitPanel},
                                    [](const LevelRow& r) { return r.className.c_str(); });
}

RoomClass exitOnlyPanelClass(const char* className) {
  return {className, "exit-only panel",
          2,         {{"exitbtn", 2, 2}},
          {},        [](Engine& e, const ClipClass& c) { return std::make_shared<Panel>(e, c); }};
}

}  // namespace pv
