/*
 * Collects the room classes and compares them with a content library before they get their
 * behaviour. `add` throws at once on a repeated name or an unknown flag. `problems` then gathers
 * faults in three passes: entries against their clip classes, placed classes against the entries,
 * and slot pairs frame by frame. `install` does not look at the library, so `check` has to run
 * before it.
 */
#include "rooms/room_registry.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/core/library.h"
#include "state/flag_table.h"

namespace pv {
namespace {

// The layer and run that place a child named `name` on `frame`.
std::optional<std::pair<size_t, int>> placedAt(const ClipClass& cls, const std::string& name,
                                               int frame) {
  // The first layer that matches wins. Layer and run together identify the object: the same name
  // in another layer, or in a later run of the same layer, gives a different pair.
  for (size_t i = 0; i < cls.layers.size(); ++i) {
    const Layer& layer = cls.layers[i];
    const int key = layer.keyAt(frame);
    if (key >= 0 && layer.keys[key].place && layer.keys[key].place->name == name)
      return std::make_pair(i, layer.keys[key].run);
  }
  return std::nullopt;
}

// Room objects are named so: the room Parts' classes are "Symbol" with two numbers
// ("Symbol126_212", "Symbol27copy2_84") and a use target's class is its instance name.
// The art's own parts ("Symbol189_243PartLid", "Symbol16_135.inside") are not.
bool looksLikeRoomObject(const Placement& p) {
  // The whole name must fit, so a tail after the last digits rules it out, while the digits after
  // `copy` may be missing, as in `Symbol27copy_84`. Static, so the pattern is compiled once and
  // not for each placement.
  static const std::regex roomClass("Symbol[0-9]+(copy[0-9]*)?_[0-9]+");
  return std::regex_match(p.className, roomClass) || p.name == p.className;
}

}  // namespace

void RoomRegistry::add(RoomClass roomClass) {
  // Both tests come before the push, so a refused entry leaves the registry as it was.
  if (registered(roomClass.name))
    throw std::logic_error("room objects: " + roomClass.name + " is registered twice");
  for (const std::string& f : roomClass.flags)
    if (!FlagTable::get().find(f))
      throw std::logic_error("room objects: " + roomClass.name + " names " + f +
                             ", which is no flag");
  classes_.push_back(std::move(roomClass));
}

bool RoomRegistry::registered(const std::string& name) const {
  return std::any_of(classes_.begin(), classes_.end(),
                     [&](const RoomClass& c) { return c.name == name; });
}

std::vector<std::string> RoomRegistry::problems(const Library& library,
                                                const std::string& libraryName) const {
  std::vector<std::string> out;
  // The order matters because `check` throws only the front: class faults come first, then
  // coverage, then slots.
  for (const RoomClass& rc : classes_) checkClass(library, rc, libraryName, out);
  checkCoverage(library, out);
  checkSlots(library, out);
  return out;
}

void RoomRegistry::check(const Library& library, const std::string& libraryName) const {
  const std::vector<std::string> found = problems(library, libraryName);
  if (!found.empty()) throw ContentError(found.front());
}

void RoomRegistry::checkClass(const Library& library, const RoomClass& rc,
                              const std::string& libraryName, std::vector<std::string>& out) const {
  const ClipClass* cls = library.find(rc.name);
  if (!cls) {
    out.push_back((rc.where.empty() ? libraryName + ":0" : rc.where) + ": no clip class " +
                  rc.name + " for its " + rc.family);
    return;
  }
  const std::string at = cls->where.str() + ": " + rc.family + " " + rc.name;
  if (cls->frames != rc.lastFrame) {
    out.push_back(at + " has " + std::to_string(cls->frames) + " frames; its code needs " +
                  std::to_string(rc.lastFrame));
    // The child needs below are frame numbers for the expected length, so they are not tested
    // against a timeline of another length.
    return;
  }
  for (const ChildNeed& need : rc.children) {
    // If the child is absent on `from`, the loop's first round reports it and leaves, so `first`
    // holds a value whenever a later frame is compared with it.
    const auto first = placedAt(*cls, need.name, need.from);
    for (int frame = need.from; frame <= need.to; ++frame) {
      const auto here = placedAt(*cls, need.name, frame);
      if (!here) {
        out.push_back(at + " has no child " + need.name + " on frame " + std::to_string(frame));
        break;
      }
      // Being present is not enough, since a listener put on the first object would not be on its
      // successor. For a need from 1 to 3, run 0 on frames 1 and 2 and run 1 on frame 3 is
      // reported at frame 3.
      if (here != first) {
        out.push_back(at + " shows " + need.name + " as a new object on frame " +
                      std::to_string(frame) + "; it must be one object from frame " +
                      std::to_string(need.from) + " to " + std::to_string(need.to));
        break;
      }
    }
  }
}

void RoomRegistry::checkCoverage(const Library& library, std::vector<std::string>& out) const {
  // Every class placed on the play screen's frames, and inside what they place.
  std::vector<const ClipClass*> todo;
  // `seen` queues each placed class at most once, which also ends the walk when classes place one
  // another. `reported` holds an unregistered class to one message, at the first placement met.
  std::set<std::string> seen, reported;
  if (const ClipClass* play = library.find("game_41")) todo.push_back(play);
  while (!todo.empty()) {
    const ClipClass* cls = todo.back();
    todo.pop_back();
    for (const Layer& layer : cls->layers)
      for (const Keyframe& key : layer.keys) {
        if (!key.place) continue;
        const Placement& p = *key.place;
        if (looksLikeRoomObject(p) && !registered(p.className) &&
            reported.insert(p.className).second)
          out.push_back(p.where.str() + ": " + p.className +
                        " is placed in the rooms but has no behaviour (no row in the level)");
        // A placed class that the library lacks is not followed and adds no message here.
        if (seen.insert(p.className).second)
          if (const ClipClass* inner = library.find(p.className)) todo.push_back(inner);
      }
  }
}

void RoomRegistry::checkSlots(const Library& library, std::vector<std::string>& out) const {
  const ClipClass* play = library.find("game_41");
  if (!play) return;
  std::set<const Placement*> reported;
  for (int frame = 1; frame <= play->frames; ++frame) {
    std::map<std::string, const Placement*> placed;  // instance name -> its placement
    for (const Layer& layer : play->layers) {
      const int key = layer.keyAt(frame);
      // `emplace` keeps the first entry, so if two layers place the same name on a frame, the
      // earlier layer counts.
      if (key >= 0 && layer.keys[key].place)
        placed.emplace(layer.keys[key].place->name, &*layer.keys[key].place);
    }
    for (int n = 1; n <= 4; ++n) {
      const std::string object = "pz" + std::to_string(n), panel = object + "0";
      const bool hasObject = placed.count(object), hasPanel = placed.count(panel);
      // For n = 2 the pair is `pz2` and `pz20`: both or neither passes, one alone is a fault.
      if (hasObject == hasPanel) continue;
      const std::string& there = hasObject ? object : panel;
      const std::string& missing = hasObject ? panel : object;
      // `there` was counted just above, so the lookup finds it and never inserts a null.
      const Placement& p = *placed[there];
      // Keyed by placement: a `pz20` alone on frames 5 to 9 under one keyframe gives a single
      // message, for frame 5, while a further keyframe gives its own.
      if (!reported.insert(&p).second) continue;  // once, on the first frame it is alone
      out.push_back(p.where.str() + ": " + there + " (" + p.className + ") stands on frame " +
                    std::to_string(frame) + " of game_41 without its pair " + missing);
    }
  }
}

void RoomRegistry::install(Behaviours& behaviours) const {
  // Entries go in one at a time, so when a clash throws, those before it are already installed.
  for (const RoomClass& rc : classes_) {
    if (behaviours.find(rc.name))
      throw std::logic_error("room objects: " + rc.name + " already has a behaviour");
    behaviours.add(rc.name, rc.factory);
  }
}

}  // namespace pv
