/*
 * Keeps the room nest, its close-up panel and the egg places in step through the egg flags. Nest
 * and NestPanel both draw the places from those flags with showEggs(), one on restore and the
 * other on opening. A press on the room nest opens the panel, where an Egg plays its laying and
 * hands the item back while places remain.
 */
#include "rooms/nest.h"

#include "platform/core/fault.h"
#include "play/drop_tables.h"
#include "rooms/level_rows.h"
#include "state/gamevar.h"

namespace pv {

// k counts from 1, so k = 1 reads entry 0; k = 0 wraps to a huge index and at() throws
// std::out_of_range.
std::string eggPlace(int k) {
  return eggPlaces().at(static_cast<size_t>(k - 1)).panelChild;
}

std::string eggFlag(int k) {
  return eggPlaces().at(static_cast<size_t>(k - 1)).flag.name();
}

namespace {

// Each egg place rests empty, or with its egg when its flag is set.
void showEggs(Clip& holder) {
  // The frame comes from each child's own length, so the room's and the panel's egg places may
  // differ in frame count.
  for (const EggPlace& egg : eggPlaces())
    if (auto place = requiredChild(holder, egg.panelChild))
      place->gotoAndStop(Gamevar::instance().get(egg.flag) ? place->totalFrames() : 1);
}

std::vector<ChildNeed> eggChildren(int from, int to) {
  std::vector<ChildNeed> out;
  for (const EggPlace& egg : eggPlaces()) out.push_back({egg.panelChild, from, to});
  return out;
}

std::vector<std::string> eggFlags() {
  std::vector<std::string> out;
  for (const EggPlace& egg : eggPlaces()) out.push_back(egg.flag.name());
  return out;
}

}  // namespace

// ---- the room nest ----

Nest::Nest(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {}

void Nest::restore() {
  // Drawn before the choice below because the eggs show in both states: an unfinished nest must
  // picture the ones laid so far.
  showEggs(*this);
  restoreOrArm(allEggsPlaced(), totalFrames(), "hits", EventType::Press, "hitsfunc",
               [this] { hitsfunc(); });
}

void Nest::hitsfunc() {
  Panel::open(links().play, nestPanel());
}

RoomClass Nest::roomClass(const std::string& className) {
  RoomClass rc{
      className,  "nest",
      2,          eggChildren(1, 2),
      eggFlags(), [](Engine& e, const ClipClass& c) { return std::make_shared<Nest>(e, c); }};
  // `hits` is needed on frame 1 only, as the full nest rests on frame 2 and takes no press.
  rc.children.push_back({"hits", 1, 1});
  return rc;
}

// ---- the nest panel ----

NestPanel::NestPanel(Engine& engine, const ClipClass& cls) : Panel(engine, cls) {}

void NestPanel::opened() {
  showEggs(*this);
}

RoomClass NestPanel::roomClass(const std::string& className) {
  RoomClass rc{
      className,  "nest panel",
      2,          eggChildren(2, 2),
      eggFlags(), [](Engine& e, const ClipClass& c) { return std::make_shared<NestPanel>(e, c); }};
  rc.children.push_back({"exitbtn", 2, 2});
  return rc;
}

// ---- the egg places of the panel ----

Egg::Egg(Engine& engine, const ClipClass& cls, const EggRow& row) : RoomObject(engine, cls) {
  addFrameScript(2, [] { Gamevar::instance().enablefalse(); });
  // Frame 38. The flag is copied into the script, so the script does not depend on the row;
  // exactly one of the two giveBack() calls runs, on one side of the input unlock.
  addFrameScript(kLast - 1, [this, first = row.giveBackFirst] {
    if (first) giveBack();
    Gamevar::instance().enabletrue();
    if (!first) giveBack();
  });
  addFrameScript(kLast, [this] { stop(); });
}

void Egg::giveBack() {
  // The drop rule gives the egg back as it is laid; this hands it back only when it was not.
  if (!allEggsPlaced() && !Gamevar::instance().get(FlagTable::get().known(Family::Item, eggItem())))
    giveItem(eggItem());
}

// Every egg place lists all the egg flags, not just its own, because giveBack() asks whether all
// eggs are placed.
RoomClass roomClassOf(const EggRow& row) {
  return {row.className,
          "egg place",
          Egg::kLast,
          {},
          eggFlags(),
          [&row](Engine& e, const ClipClass& c) { return std::make_shared<Egg>(e, c, row); }};
}

const std::vector<EggRow>& eggRows() {
  return rowsFromLevel<EggRow>({RowKind::Egg}, [](const LevelRow& r) {
    return EggRow{r.className.c_str(), r.giveBackFirst};
  });
}

}  // namespace pv
