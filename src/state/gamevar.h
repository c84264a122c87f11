#pragma once
// The progress record: every flag of the game plus the few values of the running
// program. One instance for the whole run, `Gamevar::instance()`, made before the first
// screen and never replaced; tests make their own.
//
// Flags are read by name or by family and number; a saved flag is changed only through
// `save`, which sets it and writes its key to the save store. Inside a step of the game
// (one input event, timer or frame: the engine tells the record) the keys a step saved
// are committed together as it ends, so a step is never kept in part.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/steps.h"
#include "state/flag_table.h"

namespace pv {

class DisplayObject;
class SaveStore;
class Trace;

class Gamevar : public StepListener {
 public:
  // The run's record.
  static Gamevar& instance();

  // As at application start: every flag false, `palno` drawn, `effctsound` on.
  Gamevar();
  Gamevar(const Gamevar&) = delete;
  Gamevar& operator=(const Gamevar&) = delete;
  ~Gamevar() override = default;

  // Reading a flag; a name that addresses no flag reads false.
  bool get(Flag flag) const { return flags_[flag.index()]; }
  bool get(std::string_view name) const;
  bool get(Family family, int number) const;
  bool get(std::string_view prefix, int number) const;  // ("h", 29) is h29

  // Write-through: sets the flag and writes its key to the save store. False, and
  // nothing changed or written, when the name addresses no flag.
  bool save(Flag flag, bool value) { return saveAt(flag.index(), value); }
  bool save(std::string_view name, bool value);
  bool save(Family family, int number, bool value);
  bool save(std::string_view prefix, int number, bool value);

  // A step begins and ends; what `save` changed in it goes to the store as one commit
  // when the outermost step ends. Outside a step each `save` is its own commit.
  void stepBegins() override;
  void stepEnds() override;

  // `innerwindow` follows the open inspect window and is never saved.
  void setInnerwindow(bool open);

  // Start of a new game: every flag false and `effctsound` on; `timeCount`, `palno`,
  // `stageIns` and `WalkThrough_url` are kept, and the store is left to the caller.
  void resets();
  // Continue: every flag takes its key's value in the store, false when absent.
  void restoreFrom(const SaveStore& store);

  // `palno` = 1 + floor(5 * r) for a uniform r in [0, 1).
  void drawPalno();
  // A fixed seed makes headless runs repeatable; it also draws `palno` again, as at the
  // start of a run with that seed.
  void seedRandom(uint32_t seed);
  // Another source of uniform numbers in [0, 1) (tests).
  void setRandom(std::function<double()> uniform);

  // Input lock: off (`enablefalse`) and on again (`enabletrue`) for `stageIns` and all
  // inside it. A plain switch: one `enabletrue` ends any number of `enablefalse`. With
  // no target both do nothing.
  void enablefalse();
  void enabletrue();

  // Where `save` writes (the store the title screen opened) and where the lock reports.
  void setStore(SaveStore* store) { store_ = store; }
  SaveStore* store() const { return store_; }
  void setTrace(Trace* trace) { trace_ = trace; }

  // Every flag in table order, then the other fields (`stageIns` by instance name,
  // null when unset).
  nlohmann::ordered_json dump() const;

  // The values of the running program; none of them is saved.
  int timeCount = 0;                      // whole seconds of play
  int palno = 1;                          // variant 1 to 5
  std::weak_ptr<DisplayObject> stageIns;  // target of the input lock, not owned
  bool effctsound = true;                 // effect sounds on
  std::optional<std::string> WalkThrough_url;

 private:
  bool saveAt(std::optional<size_t> index, bool value);
  bool at(std::optional<size_t> index) const { return index && flags_[*index]; }
  void lock(bool on);

  void commitStep();

  std::array<bool, flagCount()> flags_{};
  int stepDepth_ = 0;
  std::vector<size_t> stepChanges_;  // flags saved in the open step, in order, once each
  std::mt19937 random_;
  std::function<double()> uniform_;
  SaveStore* store_ = nullptr;
  Trace* trace_ = nullptr;
};

}  // namespace pv
