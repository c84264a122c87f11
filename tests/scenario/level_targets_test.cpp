// Every place the level's steps drag an item onto stands, under that name, in the room the
// steps use it in: a target renamed or moved in the content is caught here, by name and
// room, and not only by a playthrough that cannot find it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario/level_steps.h"
#include "support/game_content.h"

namespace pv::testing {
namespace {

// The class placed under `name` by `cls` on `frame` (every frame when 0), or by the clips it
// places there on their first frame, and so on down; null when there is none.
const ClipClass* findPlaced(const Library& lib, const ClipClass& cls, int frame,
                            const std::string& name, int depth = 0) {
  if (depth > 32) return nullptr;  // a class that places itself; the library refuses those
  for (int f = frame ? frame : 1; f <= (frame ? frame : cls.frames); ++f) {
    for (const Layer& layer : cls.layers) {
      const int k = layer.keyAt(f);
      if (k < 0 || !layer.keys[static_cast<size_t>(k)].place) continue;
      const Placement& p = *layer.keys[static_cast<size_t>(k)].place;
      const ClipClass* child = lib.find(p.className);
      if (p.name == name) return child;
      if (child)
        if (const ClipClass* found = findPlaced(lib, *child, 1, name, depth + 1)) return found;
    }
  }
  return nullptr;
}

class LevelTargets : public GameContent {
 protected:
  // Whether the object path (names joined by dots) leads to a clip in the room: the first
  // name placed on the room's frame, each further one anywhere in the clip before it.
  bool standsIn(const std::string& room, const std::string& path) {
    const ClipClass& play = cls("game_41");
    const int frame = play.frameOf(room);
    EXPECT_GT(frame, 0) << "the play screen has no room " << room;
    if (frame <= 0) return false;
    const ClipClass* at = &play;
    int within = frame;
    for (size_t from = 0; from <= path.size();) {
      const size_t dot = std::min(path.find('.', from), path.size());
      at = findPlaced(lib_, *at, within, path.substr(from, dot - from));
      if (!at) return false;
      within = 0;
      from = dot + 1;
    }
    return true;
  }
};

TEST_F(LevelTargets, EveryItemIsDraggedOntoAPlaceThatStandsInItsRoom) {
  int dragged = 0;
  for (const Step& step : levelSteps()) {
    for (const Action& action : step.actions) {
      if (action.op != Action::Op::DragItemTo) continue;
      ++dragged;
      EXPECT_TRUE(standsIn(step.where, action.line))
          << step.name << ": no " << action.line << " in " << step.where;
    }
  }
  // The steps' own uses: 14 single targets, the three bugs and the four eggs at least.
  EXPECT_GE(dragged, 21);
}

// The check sees a missing name: a room that does not hold a target of another room.
TEST_F(LevelTargets, ARoomDoesNotHoldAnotherRoomsTarget) {
  EXPECT_TRUE(standsIn("pg1", "chillys"));
  EXPECT_FALSE(standsIn("pg2", "chillys"));
  EXPECT_TRUE(standsIn("pg3", "pz20.egg1"));
  EXPECT_FALSE(standsIn("pg3", "pz20.egg5"));
}

}  // namespace
}  // namespace pv::testing
