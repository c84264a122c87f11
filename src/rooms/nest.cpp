#include "rooms/nest.h"

#include "play/drop_tables.h"
#include "state/gamevar.h"

namespace pv {

std::string eggPlace(int k) {
  return "egg" + std::to_string(k);
}

std::string eggFlag(int k) {
  return "t" + std::to_string(53 + k);
}

namespace {

// Each egg place rests empty, or with its egg when its flag is set.
void showEggs(Clip& holder) {
  for (int k = 1; k <= 4; ++k)
    if (auto place = holder.child(eggPlace(k)))
      place->gotoAndStop(Gamevar::instance().get(eggFlag(k)) ? place->totalFrames() : 1);
}

std::vector<ChildNeed> eggPlaces(int from, int to) {
  std::vector<ChildNeed> out;
  for (int k = 1; k <= 4; ++k) out.push_back({eggPlace(k), from, to});
  return out;
}

std::vector<std::string> eggFlags() {
  std::vector<std::string> out;
  for (int k = 1; k <= 4; ++k) out.push_back(eggFlag(k));
  return out;
}

}  // namespace

// ---- the room nest ----

Nest::Nest(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {}

void Nest::restore() {
  showEggs(*this);
  restoreOrArm(allEggsPlaced(), totalFrames(), "hits", EventType::Press, "hitsfunc",
               [this] { hitsfunc(); });
}

void Nest::hitsfunc() {
  Panel::open(links().play, "pz20");
}

RoomClass Nest::roomClass() {
  RoomClass rc{
      kClassName, "nest",
      2,          eggPlaces(1, 2),
      eggFlags(), [](Engine& e, const ClipClass& c) { return std::make_shared<Nest>(e, c); }};
  rc.children.push_back({"hits", 1, 1});
  return rc;
}

// ---- the nest panel ----

NestPanel::NestPanel(Engine& engine, const ClipClass& cls) : Panel(engine, cls) {}

void NestPanel::opened() {
  showEggs(*this);
}

RoomClass NestPanel::roomClass() {
  RoomClass rc{
      kClassName, "nest panel",
      2,          eggPlaces(2, 2),
      eggFlags(), [](Engine& e, const ClipClass& c) { return std::make_shared<NestPanel>(e, c); }};
  rc.children.push_back({"exitbtn", 2, 2});
  return rc;
}

// ---- the egg places of the panel ----

Egg::Egg(Engine& engine, const ClipClass& cls, const EggRow& row) : RoomObject(engine, cls) {
  addFrameScript(2, [] { Gamevar::instance().enablefalse(); });
  addFrameScript(kLast - 1, [this, first = row.giveBackFirst] {
    if (first) giveBack();
    Gamevar::instance().enabletrue();
    if (!first) giveBack();
  });
  addFrameScript(kLast, [this] { stop(); });
}

void Egg::giveBack() {
  // The drop rule gives the egg back as it is laid; this hands it back only when it was not.
  if (!allEggsPlaced() && !Gamevar::instance().get("i", kEggItem)) giveItem(kEggItem);
}

RoomClass roomClassOf(const EggRow& row) {
  return {row.className,
          "egg place",
          Egg::kLast,
          {},
          eggFlags(),
          [&row](Engine& e, const ClipClass& c) { return std::make_shared<Egg>(e, c, row); }};
}

const std::vector<EggRow>& eggRows() {
  static const std::vector<EggRow> rows = {
      {"Symbol196_172", false},
      {"Symbol196copy2_175", true},
  };
  return rows;
}

}  // namespace pv
