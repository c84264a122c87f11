// The use targets' clip classes as the play screen and the rooms rely on them: their
// frame counts, the slot children of the slot groups on every frame, the door passages
// on the last frame only, the inside each target reveals, the item used seen at work,
// and the clues drawn the way the puzzle dials show them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/library.h"
#include "support/game_content.h"

namespace pv {
namespace {

struct TargetRow {
  const char* name;
  int frames;
  int item;                // the item used on it; 0 for a slot group
  std::vector<int> slots;  // slot numbers of a slot group
  const char* passage;     // the door's passage child, or ""
  // The class of every slot child, one frame for each item of the group (any item fits
  // any slot), or "" where a slot shows only its own item (ItemK).
  const char* slotClass = "";
};

// In the order of the use-target tables: locked animations, free ones, slot groups.
const std::vector<TargetRow>& targets() {
  static const std::vector<TargetRow> rows = {
      {"chillys", 40, 46, {}, ""},
      {"doors2", 16, 53, {}, "pg2"},
      {"balls", 15, 41, {}, "pg3"},
      {"lockss", 15, 51, {}, ""},
      {"boxsd1", 30, 52, {}, ""},
      {"brushes", 41, 44, {}, ""},
      {"srewdrives", 21, 45, {}, ""},
      {"doors5", 15, 49, {}, "pg5"},
      {"axesd", 30, 47, {}, ""},
      {"boxs5", 27, 50, {}, ""},
      {"hammers", 31, 48, {}, ""},
      {"waters", 69, 12, {}, ""},
      {"leafs", 24, 42, {}, ""},
      {"redds", 24, 40, {}, ""},
      {"fruits", 30, 0, {13, 14}, "", "FruitsSlotItem"},
      {"butterfly", 30, 0, {15, 16, 17, 18}, "", "ButterflySlotItem"},
      {"massks", 30, 0, {19, 20, 21}, "", "MassksSlotItem"},
      {"banana", 30, 0, {22, 23, 24, 25}, "", "BananaSlotItem"},
      {"owlss", 30, 0, {26, 27, 28}, "", "OwlssSlotItem"},
      {"rabbits", 30, 0, {29, 30, 31, 32}, ""},
      {"buggs", 30, 0, {33, 34, 35}, "", "BuggsSlotItem"},
      {"dimonds", 30, 0, {36, 37}, "", "DimondsSlotItem"},
      {"bees", 30, 0, {38, 39}, "", "BeesSlotItem"},
  };
  return rows;
}

// A child placed on a frame: its placement, the layer and the run that place it.
struct Placed {
  const Placement* place;
  size_t layer;
  int run;
};

std::vector<Placed> placedOn(const ClipClass& cls, int frame) {
  std::vector<Placed> out;
  for (size_t i = 0; i < cls.layers.size(); ++i) {
    const int k = cls.layers[i].keyAt(frame);
    if (k < 0) continue;
    const Keyframe& key = cls.layers[i].keys[static_cast<size_t>(k)];
    if (key.place) out.push_back({&*key.place, i, key.run});
  }
  return out;
}

std::optional<Placed> named(const std::vector<Placed>& placed, const std::string& name) {
  for (const Placed& p : placed)
    if (p.place->name == name) return p;
  return std::nullopt;
}

using testing::shapesOn;

class TargetsContent : public testing::GameContent {};

TEST_F(TargetsContent, EachTargetHasItsFramesAndPlacesItsInsideOnTheLastFrame) {
  for (const TargetRow& row : targets()) {
    SCOPED_TRACE(row.name);
    const ClipClass& c = cls(row.name);
    EXPECT_EQ(c.frames, row.frames);
    const std::string insideClass = std::string(row.name) + ".inside";
    EXPECT_TRUE(lib_.has(insideClass));
    const std::optional<Placed> inside = named(placedOn(c, row.frames), "inside");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->place->className, insideClass);
    EXPECT_EQ(inside->place->transform.x, 0);
    EXPECT_EQ(inside->place->transform.y, 0);
    EXPECT_FALSE(named(placedOn(c, 1), "inside")) << "nothing is revealed while waiting";
  }
}

// What lies inside a target is tapped there, so nothing of the target may cover it: on
// every frame that shows the inside, no layer above it draws anything.
TEST_F(TargetsContent, TheInsideIsTheTopLayerWhereverItShows) {
  for (const TargetRow& row : targets()) {
    SCOPED_TRACE(row.name);
    const ClipClass& c = cls(row.name);
    for (int f = 1; f <= row.frames; ++f) {
      const std::optional<Placed> inside = named(placedOn(c, f), "inside");
      if (!inside) continue;
      for (size_t i = inside->layer + 1; i < c.layers.size(); ++i) {
        const int k = c.layers[i].keyAt(f);
        if (k < 0) continue;
        const Keyframe& key = c.layers[i].keys[static_cast<size_t>(k)];
        EXPECT_FALSE(key.place || (key.shapes && !key.shapes->empty()))
            << "layer " << c.layers[i].name << " covers the inside on frame " << f;
      }
    }
  }
}

TEST_F(TargetsContent, SlotChildrenShowTheirItemOnEveryFrameAsOneObject) {
  for (const TargetRow& row : targets()) {
    for (int k : row.slots) {
      SCOPED_TRACE(std::string(row.name) + " obj" + std::to_string(k));
      const std::string name = "obj" + std::to_string(k);
      const std::optional<Placed> first = named(placedOn(cls(row.name), 1), name);
      ASSERT_TRUE(first);
      EXPECT_EQ(first->place->className,
                *row.slotClass ? std::string(row.slotClass) : "Item" + std::to_string(k));
      for (int f = 2; f <= row.frames; ++f) {
        const std::optional<Placed> p = named(placedOn(cls(row.name), f), name);
        ASSERT_TRUE(p) << "frame " << f;
        EXPECT_EQ(p->layer, first->layer) << "frame " << f;
        EXPECT_EQ(p->run, first->run) << "frame " << f;
      }
    }
  }
}

// Where any item fits any slot, the slot shows the item laid there: its class has one
// frame for each item of the group, in the group's order, each picturing that item alone.
TEST_F(TargetsContent, AnyItemSlotsPictureEachItemOfTheirGroup) {
  for (const TargetRow& row : targets()) {
    if (!*row.slotClass) continue;
    SCOPED_TRACE(row.slotClass);
    const ClipClass& c = cls(row.slotClass);
    ASSERT_EQ(c.frames, static_cast<int>(row.slots.size()));
    for (int f = 1; f <= c.frames; ++f) {
      const std::vector<Placed> placed = placedOn(c, f);
      ASSERT_EQ(placed.size(), 1u) << "frame " << f;
      EXPECT_EQ(placed[0].place->className,
                "Item" + std::to_string(row.slots[static_cast<size_t>(f - 1)]))
          << "frame " << f;
    }
  }
}

// A filled slot shows its own item where each item has its own place, so each empty place shows,
// under its slot, a faint picture of the item that belongs there. Where any item of the group fills
// the next place, no place may name one item.
TEST_F(TargetsContent, EmptyPlacesShowTheItemThatBelongsThere) {
  for (const TargetRow& row : targets()) {
    for (int k : row.slots) {
      SCOPED_TRACE(std::string(row.name) + " obj" + std::to_string(k));
      const std::vector<Placed> placed = placedOn(cls(row.name), 1);
      const std::optional<Placed> slot = named(placed, "obj" + std::to_string(k));
      ASSERT_TRUE(slot);
      const std::string item = "Item" + std::to_string(k);
      const auto ghost = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) {
        return p.place->className == item && p.place->name.empty();
      });
      if (*row.slotClass) {
        EXPECT_TRUE(ghost == placed.end()) << "a place that names one item";
        continue;
      }
      ASSERT_TRUE(ghost != placed.end()) << "no picture of " << item << " under its place";
      EXPECT_LT(ghost->layer, slot->layer) << "the filled slot covers it";
      EXPECT_EQ(ghost->place->transform.x, slot->place->transform.x);
      EXPECT_EQ(ghost->place->transform.y, slot->place->transform.y);
      EXPECT_LT(ghost->place->transform.alpha, 1.0) << "faint, so it does not read as filled";
    }
  }
}

TEST_F(TargetsContent, DoorsHoldTheirPassageOnTheLastFrameOnly) {
  const ClipClass& passage = cls("Passage");
  EXPECT_TRUE(passage.buttonMode);
  EXPECT_FALSE(passage.mouseChildren) << "the passage itself takes the tap, by its name";
  for (const TargetRow& row : targets()) {
    SCOPED_TRACE(row.name);
    for (int f = 1; f <= row.frames; ++f) {
      for (const Placed& p : placedOn(cls(row.name), f)) {
        const bool isPassage = p.place->className == "Passage" || p.place->name.rfind("pg", 0) == 0;
        if (!isPassage) continue;
        EXPECT_EQ(f, row.frames) << p.place->name << " shown on frame " << f;
        EXPECT_EQ(p.place->name, row.passage);
        EXPECT_EQ(p.place->className, "Passage");
      }
    }
    if (*row.passage) {
      EXPECT_TRUE(named(placedOn(cls(row.name), row.frames), row.passage));
    }
  }
}

TEST_F(TargetsContent, AnimationsShowTheItemUsedAtWorkButNotWhileWaiting) {
  for (const TargetRow& row : targets()) {
    if (!row.item) continue;
    SCOPED_TRACE(row.name);
    const std::string item = "Item" + std::to_string(row.item);
    auto shows = [&](int f) {
      const auto placed = placedOn(cls(row.name), f);
      return std::any_of(placed.begin(), placed.end(),
                         [&](const Placed& p) { return p.place->className == item; });
    };
    EXPECT_FALSE(shows(1));
    int frames = 0;
    for (int f = 2; f < row.frames; ++f) frames += shows(f) ? 1 : 0;
    EXPECT_GE(frames, 4) << item << " is seen on too few frames";
  }
}

// The digits a clip placed on a frame writes, left to right, in type of at least 24 px.
std::string digitsShown(Library& lib, const ClipClass& group, int frame) {
  std::string out;
  for (const Placed& p : placedOn(group, frame)) {
    const ClipClass* c = lib.find(p.place->className);
    if (!c) continue;
    std::vector<const Shape*> texts;
    for (const Shape* s : shapesOn(*c, 1))
      if (s->kind == Shape::Kind::Text && s->size >= 24 &&
          s->text.find_first_not_of("0123456789") == std::string::npos)
        texts.push_back(s);
    std::sort(texts.begin(), texts.end(),
              [](const Shape* a, const Shape* b) { return a->box.x < b->box.x; });
    for (const Shape* s : texts) out += s->text;
  }
  return out;
}

TEST_F(TargetsContent, CompletionRevealsTheDigitClues) {
  const std::vector<std::pair<const char*, const char*>> clues = {{"fruits", "3596"},
                                                                  {"banana", "4725"}};
  for (const auto& [group, digits] : clues) {
    SCOPED_TRACE(group);
    EXPECT_EQ(digitsShown(lib_, cls(group), 1), "") << "hidden while the group waits";
    EXPECT_EQ(digitsShown(lib_, cls(group), 30), digits);
  }
}

bool isColor(const std::optional<Paint>& p, int r, int g, int b) {
  if (!p || p->kind != Paint::Kind::Solid) return false;
  auto near = [](double v, int c) { return std::abs(v * 255 - c) < 0.5; };
  return near(p->color.r, r) && near(p->color.g, g) && near(p->color.b, b);
}

// The light (1) and dark (2) discs a class draws on a frame, left to right. Two-state
// dials show state 1 as a cream disc and state 2 as a navy one.
std::vector<int> discStates(const ClipClass& cls, int frame) {
  std::vector<std::pair<double, int>> discs;
  for (const Shape* s : shapesOn(cls, frame)) {
    if (s->kind != Shape::Kind::Ellipse) continue;
    if (isColor(s->fill, 0xff, 0xf4, 0xdc)) discs.push_back({s->box.x, 1});
    if (isColor(s->fill, 0x1e, 0x2a, 0x4a)) discs.push_back({s->box.x, 2});
  }
  std::sort(discs.begin(), discs.end());
  std::vector<int> states;
  for (const auto& d : discs) states.push_back(d.second);
  return states;
}

TEST_F(TargetsContent, TheFinishedPaintingShowsTheDiscClue) {
  EXPECT_TRUE(discStates(cls("brushes"), 1).empty()) << "the canvas is blank while waiting";
  EXPECT_EQ(discStates(cls("brushes"), 41), (std::vector<int>{2, 1, 2, 2, 1, 2}));
}

}  // namespace
}  // namespace pv
