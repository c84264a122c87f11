/*
 * Keeps the flags in one array ordered as the flag table, and passes each saved change to the
 * store, at once outside a step or gathered into one commit when the outermost step ends. Lookups
 * by name or number all end in `at` or `saveAt`, which treat a missing index as false or as
 * nothing to do. Without a store or a trace the record still works, in memory alone.
 */
#include "state/gamevar.h"

#include <algorithm>

#include "platform/core/display_object.h"
#include "platform/core/trace.h"
#include "state/save_store.h"

namespace pv {

Gamevar& Gamevar::instance() {
  static Gamevar record;
  return record;
}

Gamevar::Gamevar() : random_(std::random_device{}()) {
  drawPalno();
}

bool Gamevar::get(std::string_view name) const {
  return at(FlagTable::get().find(name));
}

bool Gamevar::get(Family family, int number) const {
  return at(FlagTable::get().find(family, number));
}

bool Gamevar::get(std::string_view prefix, int number) const {
  return at(FlagTable::get().find(prefix, number));
}

bool Gamevar::save(std::string_view name, bool value) {
  return saveAt(FlagTable::get().find(name), value);
}

bool Gamevar::save(Family family, int number, bool value) {
  return saveAt(FlagTable::get().find(family, number), value);
}

bool Gamevar::save(std::string_view prefix, int number, bool value) {
  return saveAt(FlagTable::get().find(prefix, number), value);
}

bool Gamevar::saveAt(std::optional<size_t> index, bool value) {
  if (!index) return false;
  flags_[*index] = value;
  if (!store_) return true;
  if (stepDepth_ == 0) {
    store_->write(FlagTable::get().name(*index), value);
  } else if (std::find(stepChanges_.begin(), stepChanges_.end(), *index) == stepChanges_.end()) {
    // Only the index is kept; `commitStep` reads the value at the end, so h29 saved true and then
    // false in one step is written once, as false.
    stepChanges_.push_back(*index);
  }
  return true;
}

void Gamevar::stepBegins() {
  ++stepDepth_;
}

void Gamevar::stepEnds() {
  // An end without a begin is ignored, so the depth stays at zero or above. Of two nested steps,
  // only the second end commits.
  if (stepDepth_ > 0 && --stepDepth_ == 0) commitStep();
}

void Gamevar::commitStep() {
  if (stepChanges_.empty()) return;
  std::vector<std::pair<std::string, bool>> changes;
  for (size_t index : stepChanges_)
    changes.emplace_back(FlagTable::get().name(index), flags_[index]);
  stepChanges_.clear();
  if (store_) store_->writeAll(changes);
}

void Gamevar::setInnerwindow(bool open) {
  // Set directly, since `saveAt` would write the key. The name must stay a row of the table, as
  // the result of `find` is used untested.
  flags_[*FlagTable::get().find("innerwindow")] = open;
}

void Gamevar::resets() {
  flags_.fill(false);
  stepChanges_.clear();  // the callers clear the store right after
  effctsound = true;
}

void Gamevar::restoreFrom(const SaveStore& store) {
  const FlagTable& table = FlagTable::get();
  for (size_t i = 0; i < table.size(); ++i) flags_[i] = store.readBool(table.name(i));
  stepChanges_.clear();  // the record is what the store holds
}

void Gamevar::drawPalno() {
  // 24 bits of the generator: the same draws on every platform for the same seed.
  double r = uniform_ ? uniform_() : static_cast<double>(random_() >> 8) / 16777216.0;
  // For example, r = 0.5 gives 1 + 2 = 3, and r = 0.99 gives 1 + 4 = 5.
  int n = 1 + static_cast<int>(5 * r);
  palno = n < 1 ? 1 : n > 5 ? 5 : n;  // a source that strays outside [0, 1) still gives 1..5
}

void Gamevar::seedRandom(uint32_t seed) {
  // A source given to `setRandom` would win over the seeded generator in `drawPalno`, so it is
  // dropped first.
  uniform_ = nullptr;
  random_.seed(seed);
  drawPalno();
}

void Gamevar::setRandom(std::function<double()> uniform) {
  uniform_ = std::move(uniform);
}

void Gamevar::enablefalse() {
  lock(true);
}

void Gamevar::enabletrue() {
  lock(false);
}

void Gamevar::lock(bool on) {
  // The target is not owned and may be gone; the locked pointer keeps it alive through both calls.
  auto target = stageIns.lock();
  if (!target) return;
  target->setMouseEnabled(!on);
  target->setMouseChildren(!on);
  if (trace_) trace_->emit("lock", {{"on", on}});
}

nlohmann::ordered_json Gamevar::dump() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  const FlagTable& table = FlagTable::get();
  for (size_t i = 0; i < table.size(); ++i) state[table.name(i)] = flags_[i];
  state["timeCount"] = timeCount;
  state["palno"] = palno;
  auto target = stageIns.lock();
  state["stageIns"] = target ? nlohmann::ordered_json(target->name()) : nullptr;
  state["effctsound"] = effctsound;
  state["WalkThrough_url"] = WalkThrough_url ? nlohmann::ordered_json(*WalkThrough_url) : nullptr;
  return state;
}

}  // namespace pv
