/*
 * Turns the level's step table into hints the player could follow right now. It builds a one-way
 * graph of rooms, walks it from the first room, keeps the steps whose room was reached or that are
 * done in the bag, and words each from its table row. Two helpers give the player's current room
 * and a number for comparing the state of the flags.
 */
#include "play/level_hints.h"

#include <deque>
#include <map>

#include "platform/core/library.h"
#include "play/play_screen.h"
#include "state/gamevar.h"
#include "state/level.h"

namespace pv {
namespace {

// What the first hint says a thing of each kind offers: "Something in the kitchen ...".
struct KindWords {
  RowKind kind;
  const char* change;
};
constexpr KindWords kKindWords[] = {
    {RowKind::Pickup, "can be taken"},
    {RowKind::Use, "needs something from your bag"},
    {RowKind::Slots, "has a place for something from your bag"},
    {RowKind::Papers, "can be put together"},
    {RowKind::Lock, "can be unlocked"},
    {RowKind::Dial, "can be solved"},
    {RowKind::Sequence, "can be solved"},
    {RowKind::Board, "can be solved"},
    {RowKind::EggPlace, "has a place for something from your bag"},
};
constexpr const char* kLookWords = "can be looked at closely";
constexpr const char* kBag = "inspect";  // a step's room when it is done in the bag
constexpr const char* kFirstRoom = "pg1";

// A pick-up done in the bag is already held, so it is worded as something to look at. Kinds
// missing from the table fall through to "can be used".
const char* changeOf(const LevelStep& step) {
  if (step.row->kind == RowKind::Pickup && step.room == kBag) return kLookWords;
  for (const KindWords& w : kKindWords)
    if (w.kind == step.row->kind) return w.change;
  return "can be used";
}

// The object as the hint names it: a pick-up's row is named for its item.
std::string objectOf(const LevelStep& step) {
  return step.row->kind == RowKind::Pickup ? "the " + step.row->name : step.row->name;
}

// With step name "open the box" and answer "472" this gives "open the box (the answer is 472)".
std::string actionOf(const LevelStep& step) {
  const std::string& seen = step.row->answerSeen;
  return seen.empty() ? step.name : step.name + " (the answer is " + seen + ")";
}

}  // namespace

std::set<std::string> roomsOpenNow(const Level& level, const Library& library,
                                   const Gamevar& flags) {
  std::multimap<std::string, std::string> ways;  // from -> to
  if (const ClipClass* play = library.find("game_41"))
    for (const Layer& layer : play->layers)
      for (size_t k = 0; k < layer.keys.size(); ++k) {
        const Keyframe& key = layer.keys[k];
        if (!key.place || !play->frameOf(key.place->name)) continue;
        // A key holds until the next one starts: keys at 3 and 7 in a 10-frame clip cover frames 3
        // to 6 and 7 to 10.
        const int end = k + 1 < layer.keys.size() ? layer.keys[k + 1].at : play->frames + 1;
        for (int f = key.at; f < end; ++f)
          if (!play->labelAt(f).empty()) ways.emplace(play->labelAt(f), key.place->name);
      }
  const FlagTable& table = FlagTable::get();
  for (const LevelRow* door : level.rows(RowKind::Use))
    if (!door->passage.empty() && flags.get(table.known(Family::Used, door->item)))
      ways.emplace(door->room, door->passage);
  // A close-up counts as reachable once the room it belongs to is.
  for (const LevelRoom& room : level.rooms())
    if (!room.back.empty()) ways.emplace(room.back, room.room);

  std::set<std::string> open = {kFirstRoom};
  std::deque<std::string> todo = {kFirstRoom};
  while (!todo.empty()) {
    const auto range = ways.equal_range(todo.front());
    todo.pop_front();
    // Only a room not seen before is queued, so loops between rooms and duplicate ways still let
    // the walk end.
    for (auto it = range.first; it != range.second; ++it)
      if (open.insert(it->second).second) todo.push_back(it->second);
  }
  return open;
}

std::vector<HintStep> hintStepsOpenNow(const Level& level, const Library& library,
                                       const Gamevar& flags) {
  const std::set<std::string> rooms = roomsOpenNow(level, library, flags);
  std::vector<HintStep> out;
  for (const LevelStep* step : level.stepsOpenNow(flags)) {
    const bool inBag = step->room == kBag;
    // The bag is no room in the walk, so its steps skip the reachability test.
    if (!inBag && !rooms.count(step->room)) continue;
    HintStep h;
    h.id = step->name;
    h.object = objectOf(*step);
    h.change = changeOf(*step);
    h.action = actionOf(*step);
    if (const LevelRoom* at = inBag ? nullptr : level.room(step->room)) {
      // A close-up "zoomA" with back "pg2" is told as room "pg2" with the close-up's name as the
      // spot. If the back room is not in the table, the close-up stands for both.
      const LevelRoom* top = at->back.empty() ? at : level.room(at->back);
      h.room = top ? top->room : at->room;
      h.roomName = top ? top->name : at->name;
      if (top != at) h.spot = at->name;
    }
    out.push_back(std::move(h));
  }
  return out;
}

std::string roomOfFrame(const Level& level, const PlayScreen& play) {
  const std::string label = play.currentLabel();
  const LevelRoom* room = level.room(label);
  return room && !room->back.empty() ? room->back : label;
}

uint64_t progressOf(const Gamevar& flags) {
  // FNV-1a over every flag in table order.
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& name : FlagTable::get().names()) {
    // Multiplying by an odd number loses nothing modulo 2^64, so flipping a single flag always
    // gives a different result.
    hash ^= flags.get(name) ? 1u : 0u;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace pv
