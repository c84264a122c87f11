// What is drawn takes the tap: in every room and close-up of the real game, every point of
// a tappable thing's visible art is hit-tested, and each must reach something that takes
// a tap, the thing itself unless another tappable thing is drawn over it there. A thing is
// a room object or button on the play screen (its whole art), or, inside an open panel and
// the bag, each button on its own.

#include <cmath>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/shape_geometry.h"
#include "rooms/panel.h"
#include "state/flag_table.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

constexpr double kStep = 4;  // stage pixels between sampled points

// Does the room object hold a shown button of its own (not one of a room object inside it,
// as a box holds a pick-up)?
bool ownsButton(const DisplayObject& o) {
  for (const auto& c : o.children()) {
    if (!c->visible() || dynamic_cast<const RoomObject*>(c.get())) continue;
    if (c->buttonMode() || ownsButton(*c)) return true;
  }
  return false;
}

// The things a player can tap in the play screen as it stands: buttons, and room objects
// with buttons of their own, each one whole; inside a panel or the bag, each button.
void collectThings(const DisplayObject& o, bool oneByOne, std::vector<const DisplayObject*>& out) {
  for (const auto& c : o.children()) {
    if (!c->visible() || !c->localMatrix().invertible()) continue;
    const bool holder = dynamic_cast<const Panel*>(c.get()) || c->coversBelow();
    const bool roomObject = dynamic_cast<const RoomObject*>(c.get());
    if (c->buttonMode() || (!oneByOne && !holder && roomObject && ownsButton(*c)))
      out.push_back(c.get());
    else
      collectThings(*c, oneByOne || holder, out);
  }
}

double shownAlpha(const DisplayObject& o) {
  double a = 1;
  for (const DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->visible()) return 0;
    a *= p->alpha();
  }
  return a;
}

// Stage points of the thing's visible art, on a grid of kStep stage pixels.
std::vector<Point> artPoints(const DisplayObject& thing) {
  std::set<std::pair<long, long>> seen;
  std::vector<Point> out;
  std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
    if (!o.visible()) return;
    for (const auto& c : o.children()) walk(*c);
    Graphic* g = const_cast<DisplayObject&>(o).asGraphic();
    if (!g || shownAlpha(o) < 0.05) return;
    const Matrix toStage = o.globalMatrix();
    if (!toStage.invertible()) return;
    const Matrix toLocal = toStage.inverse();
    for (const Shape& s : g->shapes()) {
      const Rect box = toStage.applyToRect(shapeBounds(s));
      for (double y = std::ceil(box.y / kStep) * kStep; y <= box.bottom(); y += kStep)
        for (double x = std::ceil(box.x / kStep) * kStep; x <= box.right(); x += kStep) {
          if (x < 0 || y < 0 || x >= Stage::kWidth || y >= Stage::kHeight) continue;
          if (!shapeContains(s, toLocal.apply({x, y}))) continue;
          if (seen.insert({std::lround(x), std::lround(y)}).second) out.push_back({x, y});
        }
    }
  };
  walk(thing);
  return out;
}

bool insideCover(const DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->coversBelow()) return true;
  return false;
}

// "frame: thing at x y goes to target", one line for each thing's first bad point.
std::vector<std::string> untappableArt(ShellRig& rig, const std::string& frame) {
  Input& input = rig.engine.input();
  std::vector<const DisplayObject*> things;
  collectThings(rig.play(), false, things);
  std::vector<std::string> out;
  for (const DisplayObject* thing : things) {
    const bool inCover = insideCover(thing);
    for (const Point p : artPoints(*thing)) {
      const DisplayObject* top = input.leafAt(p);
      if (!top || (!inCover && insideCover(top))) continue;  // under the bag or a panel
      auto target = input.targetAt(p);
      const bool taken = takesTaps(*target);
      const bool ours = thing->contains(target.get());
      if (taken && (ours || !thing->contains(top))) continue;
      std::ostringstream line;
      line << frame << ": " << describe(*thing) << " at " << p.x << " " << p.y << " goes to "
           << describe(*target);
      out.push_back(line.str());
      break;
    }
  }
  return out;
}

// Every frame of the play screen as the flags leave it, with each of its panels open in turn.
std::vector<std::string> untappableArtEverywhere(ShellRig& rig) {
  std::vector<std::string> out;
  std::vector<std::pair<int, std::string>> frames;
  for (const auto& [label, frame] : rig.play().clipClass().labels) frames.push_back({frame, label});
  std::sort(frames.begin(), frames.end());
  for (const auto& [frame, label] : frames) {
    rig.play().gotoAndStop(label);
    rig.wait(0);
    for (const std::string& line : untappableArt(rig, label)) out.push_back(line);
    for (const char* slot : {"pz10", "pz20", "pz30", "pz40"}) {
      auto panel = rig.play().child(slot);
      if (!panel) continue;
      panel->gotoAndStop(2);
      for (const std::string& line : untappableArt(rig, label + " " + slot)) out.push_back(line);
      panel->gotoAndStop(1);
    }
  }
  return out;
}

TEST(DrawnTaps, EveryDrawnPartOfATappableThingTakesItsTapInANewGame) {
  ShellRig rig;
  rig.toPlayPage();
  EXPECT_THAT(untappableArtEverywhere(rig), ::testing::IsEmpty());
}

TEST(DrawnTaps, EveryDrawnPartOfATappableThingTakesItsTapWithEveryLockAndTargetDone) {
  std::vector<std::string> flags;
  for (int n = 1; n <= 15; ++n) flags.push_back("win" + std::to_string(n) + "click");
  for (int n = 1; n <= 53; ++n) flags.push_back("h" + std::to_string(n));
  ShellRig rig;
  rig.continueToPlayPage(flags);
  EXPECT_THAT(untappableArtEverywhere(rig), ::testing::IsEmpty());
}

}  // namespace
}  // namespace pv::testing
