#include "rooms/panel.h"

#include "platform/core/fault.h"
#include "play/play_screen.h"
#include "rooms/level_rows.h"
#include "state/flag_table.h"
#include "state/gamevar.h"

namespace pv {

Panel::Panel(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {
  setCoversBelow(true);  // an open panel's backdrop keeps the room's taps from it
  addFrameScript(2, [this] {
    stop();
    if (PlayScreen* play = links().play) {
      play->setZoomsvar(true);
      zoomHolder_ = play->weak_from_this();
    }
    if (auto exit = requiredChild(*this, "exitbtn")) {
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

void Panel::exitbtnfunc() {
  close();
}

void Panel::releaseZoom() {
  if (auto holder = zoomHolder_.lock()) static_cast<PlayScreen&>(*holder).setZoomsvar(false);
  zoomHolder_.reset();
}

void Panel::close() {
  releaseZoom();
  gotoAndStop(1);
}

void Panel::showSolved(int ms, const std::string& roomObject, int frame) {
  PlayScreen* play = links().play;
  if (!play) return;
  // The level check places the room object in the room of the panel.
  std::weak_ptr<Clip> object = requiredChild(*play, roomObject);
  std::weak_ptr<DisplayObject> panel = weak_from_this();
  engine().timers().after(ms, [object, panel, frame] {
    if (auto o = object.lock(); o && o->onStage() && o->currentFrame() == 1) o->gotoAndPlay(frame);
    if (auto p = panel.lock()) static_cast<Panel&>(*p).close();
  });
}

void Panel::open(PlayScreen* play, const std::string& slot) {
  if (!play) return;
  // The level check places the slot in the room of what opens it.
  if (auto panel = requiredChild(*play, slot)) panel->gotoAndStop(2);
}

PicturePanel::PicturePanel(Engine& engine, const ClipClass& cls, Flag found)
    : Panel(engine, cls), found_(found) {}

void PicturePanel::opened() {
  if (auto picture = requiredChild(*this, "picture"))
    picture->gotoAndStop(Gamevar::instance().get(found_) ? 2 : 1);
}

RoomClass exitOnlyPanelClass(const LevelRow& row) {
  if (row.picture) {
    const Flag found = *row.picture;
    return {row.className,
            "exit-only panel",
            2,
            {{"exitbtn", 2, 2}, {"picture", 2, 2}},
            {found.name()},
            [found](Engine& e, const ClipClass& c) {
              return std::make_shared<PicturePanel>(e, c, found);
            }};
  }
  return {row.className,
          "exit-only panel",
          2,
          {{"exitbtn", 2, 2}},
          {},
          [](Engine& e, const ClipClass& c) { return std::make_shared<Panel>(e, c); }};
}

}  // namespace pv
