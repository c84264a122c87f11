/*
 * Reads a level file into typed rows, checks that the rows fit together, and derives from them the
 * steps a player can take. `Level::parse` works in a fixed order: the rooms, then `readRow` for
 * each object, then the checks between rows, and last `buildSteps`, which relies on what those
 * checks proved. Steps and lookups point into `rows_`, so it is filled completely before any such
 * pointer is taken. `stepsOpenNow`, `open` and `play` then treat a step as plain flag values,
 * needed before it and set after it.
 */
#include "state/level.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/core/content_fields.h"
#include "platform/core/echo.h"
#include "platform/core/json_lines.h"
#include "state/gamevar.h"

namespace pv {
namespace {

using json = nlohmann::json;
namespace f = fields;

struct KindName {
  const char* name;
  RowKind kind;
};

// `readRow` looks the word up here and `kindList` prints the same list in the error, so a new kind
// needs its row here as well as its cases in `fieldsOf` and `readRow`.
constexpr KindName kKinds[] = {
    {"pickup", RowKind::Pickup},
    {"use", RowKind::Use},
    {"slots", RowKind::Slots},
    {"papers", RowKind::Papers},
    {"lock", RowKind::Lock},
    {"lockView", RowKind::LockView},
    {"fourLockSet", RowKind::FourLockSet},
    {"hotspot", RowKind::Hotspot},
    {"dial", RowKind::Dial},
    {"sequence", RowKind::Sequence},
    {"board", RowKind::Board},
    {"nest", RowKind::Nest},
    {"nestPanel", RowKind::NestPanel},
    {"eggPlace", RowKind::EggPlace},
    {"egg", RowKind::Egg},
    {"door", RowKind::Door},
    {"exitPanel", RowKind::ExitPanel},
};

std::string kindList() {
  std::string out;
  for (const KindName& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// The fields a row of each kind may have, besides kind, class, name and room.
std::vector<const char*> fieldsOf(RowKind kind) {
  switch (kind) {
    case RowKind::Pickup:
      return {"item", "use", "view", "clue", "marker", "needs"};
    case RowKind::Use:
      return {"item", "plays", "sounds", "objhit", "frames", "passage"};
    case RowKind::Slots:
      return {"slots",   "completion",        "timer", "clue", "shows",
              "overlap", "evenWithPanelOpen", "frames"};
    case RowKind::Papers:
      return {"slots", "frames"};
    case RowKind::Lock:
      return {"lock", "opens", "frames"};
    case RowKind::LockView:
      return {"lock"};
    case RowKind::FourLockSet:
      return {"locks"};
    case RowKind::Hotspot:
      return {"flag", "panel", "animated", "frames"};
    case RowKind::Dial:
    case RowKind::Sequence:
      return {"solved", "answer", "needs", "removes", "answerFrom", "hotspot"};
    case RowKind::Board:
      return {"rule",  "paths",   "answer",     "start",   "solved",
              "needs", "removes", "answerFrom", "hotspot", "startFrame"};
    case RowKind::Nest:
      return {"hotspot", "panel"};
    case RowKind::NestPanel:
      return {"panel"};
    case RowKind::EggPlace:
      return {"place", "flag", "item"};
    case RowKind::Egg:
      return {"giveBackFirst"};
    case RowKind::Door:
      return {"solved", "hotspot", "panel"};
    case RowKind::ExitPanel:
      return {"picture"};
  }
  // Reached only by a kind without a case above; `readRow` would then refuse each field of its
  // rows beyond the four common ones.
  return {};
}

// The usual range starts at 1, which leaves 0 free to mean a number that was left out, as
// `readRow` takes it for a pick-up's view.
constexpr NumberRange kNumber{1, 10000, true};
constexpr NumberRange kFrameOrZero{0, f::kMaxFrames, true};

// Carries the file name along, so that each field is read, checked and, when wrong, reported with
// its file and line. Where a getter takes `required`, a missing field is an error if it is true
// and an empty value if it is false.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void fail(const json& at, const std::string& what) const {
    f::fail(file_, at, what);
  }

  // The form is file:line; it is kept in each row, and `lineOfRow` takes the line back out of it.
  std::string where(const json& at) const { return file_ + ":" + std::to_string(lineOf(at)); }

  std::string text(const json& o, const char* key, bool required) const {
    if (required && !o.contains(key)) fail(o, "needs \"" + std::string(key) + "\"");
    return f::text(file_, o, key, "");
  }

  int number(const json& o, const char* key, bool required,
             const NumberRange& range = kNumber) const {
    if (required && !o.contains(key)) fail(o, "needs \"" + std::string(key) + "\"");
    return f::wholeNumber(file_, o, key, 0, range);
  }

  std::vector<int> numbers(const json& o, const char* key, bool required,
                           const NumberRange& range = kNumber) const {
    if (!o.contains(key)) {
      if (required) fail(o, "needs \"" + std::string(key) + "\"");
      return {};
    }
    std::vector<int> out;
    for (double d : f::numbers(file_, o, key, 0, NumberRange{range.lo, range.hi, true}))
      out.push_back(static_cast<int>(d));
    return out;
  }

  // Turns a name from the file into a Flag. An unknown name stops the load here, whereas
  // `Gamevar::get` would quietly read it as false during play. `o` serves only to tell where the
  // error is.
  Flag flagNamed(const json& o, const json& name, const char* key) const {
    if (!name.is_string()) fail(o, "\"" + std::string(key) + "\" must name flags in quotes");
    auto found = FlagTable::get().flag(name.get<std::string>());
    if (!found)
      fail(o,
           "\"" + std::string(key) + "\" names an unknown flag " + echoed(name.get<std::string>()));
    return *found;
  }

  std::optional<Flag> flag(const json& o, const char* key, bool required) const {
    if (!o.contains(key)) {
      if (required) fail(o, "needs \"" + std::string(key) + "\"");
      return std::nullopt;
    }
    return flagNamed(o, o.at(key), key);
  }

  std::vector<Flag> flags(const json& o, const char* key) const {
    if (!o.contains(key)) return {};
    const json& list = o.at(key);
    if (!list.is_array()) fail(o, "\"" + std::string(key) + "\" must be a list of flags");
    std::vector<Flag> out;
    for (const json& name : list) out.push_back(flagNamed(o, name, key));
    return out;
  }

  bool boolean(const json& o, const char* key) const { return f::flag(file_, o, key, false); }

  // A word of `choices`; the first when the field is left out and `fallback` allows it.
  std::string word(const json& o, const char* key, std::initializer_list<const char*> choices,
                   bool required) const {
    const std::string value = text(o, key, required);
    // An empty string counts as left out when the field is optional. When it is required, the
    // empty string is compared like any other word and refused.
    if (value.empty() && !required) return *choices.begin();
    std::string list;
    for (const char* c : choices) {
      if (value == c) return value;
      list += (list.empty() ? "" : ", ") + std::string(c);
    }
    fail(o, "\"" + std::string(key) + "\" is " + echoed(value) + ", not one of " + list);
  }

  void frames(const json& o, LevelRow& row, bool required) const {
    const std::vector<int> v = numbers(o, "frames", required, kFrameOrZero);
    // With no numbers the row keeps the values it started with. [5, 20] sets `lockOff` to 5 and
    // `last` to 20.
    if (v.empty()) return;
    if (v.size() != 2) fail(o, "\"frames\" must be [lock-off frame, last frame]");
    row.lockOff = v[0];
    row.last = v[1];
  }

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// The item's flags must be in the table: i, t and h of that number.
void checkItemNumber(const Reader& r, const json& o, int item) {
  // The shortest of the three families sets the limit: i has 60 numbers, t 65 and h 70, so item 60
  // passes and item 61 fails on i. `buildSteps` later fetches these flags with `known`, which
  // throws when one is missing.
  const FlagTable& table = FlagTable::get();
  if (!table.flag(Family::Item, item) || !table.flag(Family::Taken, item) ||
      !table.flag(Family::Used, item))
    r.fail(o, "item " + std::to_string(item) + " has no flags in the flag table");
}

// Reads one object in three stages: its kind, then the common fields together with a search for
// unknown ones, then the fields of that kind. Fields the kind does not have keep the row's
// starting values. Only what the row can show by itself is checked here; whatever depends on other
// rows waits for `Level::parse`.
LevelRow readRow(const Reader& r, const json& o) {
  if (!o.is_object()) r.fail(o, "each object must be a {...} row");
  LevelRow row;
  row.where = r.where(o);
  const std::string kind = r.text(o, "kind", true);
  auto k = std::find_if(std::begin(kKinds), std::end(kKinds),
                        [&](const KindName& n) { return kind == n.name; });
  if (k == std::end(kKinds))
    r.fail(o, "\"kind\" is " + echoed(kind) + ", not one of " + kindList());
  row.kind = k->kind;
  // An egg place may go without a class, which is why `parse` leaves empty class names out of its
  // search for duplicates.
  const bool needsClass = row.kind != RowKind::EggPlace;
  row.className = r.text(o, "class", needsClass);
  row.name = r.text(o, "name", true);
  row.room = r.text(o, "room", true);
  {
    std::vector<const char*> known = {"kind", "class", "name", "room"};
    for (const char* field : fieldsOf(row.kind)) known.push_back(field);
    for (auto it = o.begin(); it != o.end(); ++it) {
      // This key carries the line number and is no field of the level. Any other key outside the
      // list is refused, so a misspelled optional field is reported and not silently left at its
      // default.
      if (it.key() == kLineKey) continue;
      if (std::none_of(known.begin(), known.end(), [&](const char* n) { return it.key() == n; }))
        r.fail(o, "a " + kind + " row has an unknown field " + echoed(it.key()));
    }
  }

  switch (row.kind) {
    case RowKind::Pickup: {
      row.item = r.number(o, "item", true);
      checkItemNumber(r, o, row.item);
      const std::string use = r.word(o, "use", {"tool", "view", "paper", "egg"}, true);
      // `word` has already refused anything outside the four choices, so the last branch can only
      // be "tool".
      row.use = use == "view"    ? ItemUse::View
                : use == "paper" ? ItemUse::Paper
                : use == "egg"   ? ItemUse::Egg
                                 : ItemUse::Tool;
      // The view is required for a view item and the marker for a paper. The two checks below are
      // the other half of the rule: they refuse these fields on an item of another use.
      row.view = r.number(o, "view", row.use == ItemUse::View);
      row.clue = r.flag(o, "clue", false);
      row.marker = r.flag(o, "marker", row.use == ItemUse::Paper);
      row.needs = r.flags(o, "needs");
      if (row.use != ItemUse::View && (row.view || row.clue))
        r.fail(o, "only an item with \"use\": \"view\" has a view or a clue");
      if (row.use != ItemUse::Paper && row.marker) r.fail(o, "only a paper has a marker");
      break;
    }
    case RowKind::Use: {
      row.item = r.number(o, "item", true);
      checkItemNumber(r, o, row.item);
      row.locked = r.word(o, "plays", {"locked", "free"}, true) == "locked";
      if (o.contains("sounds")) {
        const json& s = o.at("sounds");
        if (!s.is_object()) r.fail(o, "\"sounds\" must be {\"frame\": \"sound\", ...}");
        for (auto it = s.begin(); it != s.end(); ++it) {
          if (it.key() == kLineKey) continue;
          if (it.key() != "2") r.fail(o, "\"sounds\" plays a sound on frame 2 only");
          if (!it->is_string()) r.fail(o, "\"sounds\" must name sounds in quotes");
          // JSON keys are strings, so the frame is compared as "2" and stored under the number 2.
          row.sounds[2] = it->get<std::string>();
        }
      }
      row.objhitFrames = r.numbers(o, "objhit", false, f::kFrame);
      r.frames(o, row, true);
      row.passage = r.text(o, "passage", false);
      break;
    }
    // Papers share this path, but `fieldsOf` has let only their slots and frames through, so the
    // other fields take their defaults here.
    case RowKind::Slots:
    case RowKind::Papers: {
      row.slots = r.numbers(o, "slots", true);
      for (int k : row.slots) checkItemNumber(r, o, k);
      row.completion = r.numbers(o, "completion", false);
      // Without a list of its own, a group is complete when the items of all its slots are used;
      // `play` tests this list to decide when the clue is given.
      if (row.completion.empty()) row.completion = row.slots;
      for (int k : row.completion) checkItemNumber(r, o, k);
      row.timer = r.text(o, "timer", row.kind == RowKind::Slots);
      row.clue = r.flag(o, "clue", false);
      row.showsItem = r.word(o, "shows", {"slot", "item"}, false) == "item";
      row.overlapsGroup = r.word(o, "overlap", {"slot", "group"}, false) == "group";
      row.evenWithPanelOpen = r.boolean(o, "evenWithPanelOpen");
      r.frames(o, row, true);
      break;
    }
    case RowKind::Lock:
    case RowKind::LockView: {
      row.lock = r.number(o, "lock", true);
      // The number must lie within the lock family: lock 15 finds win15click, and lock 16 finds
      // nothing and is refused. `buildSteps` relies on this and uses the flag untested.
      row.lockFlag = FlagTable::get().flag(Family::Lock, row.lock);
      if (!row.lockFlag)
        r.fail(o, "lock " + std::to_string(row.lock) + " has no flag in the flag table");
      if (row.kind == RowKind::Lock) {
        row.opens = r.word(o, "opens", {"click", "fourSet", "animated"}, true);
        r.frames(o, row, true);
      }
      break;
    }
    case RowKind::FourLockSet:
      row.locks = r.numbers(o, "locks", true);
      break;
    case RowKind::Hotspot:
      row.flag = r.flag(o, "flag", true);
      row.panel = r.text(o, "panel", true);
      row.animated = r.boolean(o, "animated");
      r.frames(o, row, true);
      break;
    case RowKind::Dial:
    case RowKind::Sequence:
    case RowKind::Board: {
      row.solved = r.flag(o, "solved", true);
      row.answer = r.numbers(o, "answer", true);
      row.needs = r.flags(o, "needs");
      row.removes = r.numbers(o, "removes", false);
      for (int item : row.removes) checkItemNumber(r, o, item);
      if (o.contains("answerFrom")) {
        const json& from = o.at("answerFrom");
        if (!from.is_object())
          r.fail(o, "\"answerFrom\" must be {\"flags\": [...], \"seen\": \"...\"}");
        for (auto it = from.begin(); it != from.end(); ++it)
          if (it.key() != kLineKey && it.key() != "flags" && it.key() != "seen")
            r.fail(o, "\"answerFrom\" has an unknown field " + echoed(it.key()));
        // These flags become further needs of the solve step in `buildSteps`, so the panel does
        // not count as solvable until they are set.
        row.answerFrom = r.flags(from, "flags");
        row.answerSeen = r.text(from, "seen", true);
      }
      row.hotspot = r.text(o, "hotspot", true);
      if (row.kind == RowKind::Board) {
        row.rule = r.word(o, "rule", {"selectAndMove", "slide", "swap"}, true);
        if (!o.contains("paths") || !o.at("paths").is_array())
          r.fail(o, "needs \"paths\", a list of each hole's neighbours");
        for (const json& p : o.at("paths")) {
          // `numbers` reads a field of an object, but each entry of "paths" is a bare list. It is
          // wrapped as a field of a small object that also carries the row's line, so an error
          // still names a place in the file.
          json holder = {{"paths", p}, {kLineKey, lineOf(o)}};
          row.paths.push_back(r.numbers(holder, "paths", true));
        }
        row.start = r.numbers(o, "start", true);
        row.startFrame = r.number(o, "startFrame", true, f::kFrame);
        if (row.needs.size() != 1) r.fail(o, "a board needs exactly one flag first");
        if (row.removes.size() != 1) r.fail(o, "a board removes exactly one item");
        if (row.start.size() != row.answer.size())
          r.fail(o, "\"start\" and \"answer\" must place the same tokens");
      }
      break;
    }
    case RowKind::Nest:
      row.hotspot = r.text(o, "hotspot", true);
      row.panel = r.text(o, "panel", true);
      break;
    case RowKind::NestPanel:
      row.panel = r.text(o, "panel", true);
      break;
    case RowKind::EggPlace:
      row.place = r.text(o, "place", true);
      row.flag = r.flag(o, "flag", true);
      row.item = r.number(o, "item", true);
      checkItemNumber(r, o, row.item);
      break;
    case RowKind::Egg:
      row.giveBackFirst = r.boolean(o, "giveBackFirst");
      break;
    case RowKind::Door:
      row.solved = r.flag(o, "solved", true);
      row.hotspot = r.text(o, "hotspot", true);
      row.panel = r.text(o, "panel", true);
      break;
    case RowKind::ExitPanel:
      row.picture = r.flag(o, "picture", false);
      break;
  }
  return row;
}

std::string lineOfRow(const LevelRow& row) {
  // Searches from the end because the path may hold colons itself: "C:/game/level.json:42" gives
  // "42".
  return row.where.substr(row.where.rfind(':') + 1);
}

// The checks between rows work on finished rows and no longer on JSON, so the place comes from the
// row's own `where`.
[[noreturn]] void failAt(const LevelRow& row, const std::string& what) {
  throw ContentError(row.where + ": " + what);
}

}  // namespace

std::unique_ptr<Level> Level::read(const std::string& path) {
  return parse(readTextFile(path), path);
}

// Gives back a level that has passed every check below, or throws at the first one that fails. The
// level is held by a local pointer until then, so a bad file leaves no half-built level behind.
std::unique_ptr<Level> Level::parse(const std::string& text, const std::string& file) {
  std::unique_ptr<Level> level(new Level());
  level->file_ = file;
  const json top = parseJsonWithLines(text, file);
  const Reader r(file);
  if (!top.is_object()) throw ContentError(file + ":1: the level must be a {...} object");
  f::onlyFields(file, top, {"start", "rooms", "objects"}, "the level");
  if (top.contains("start")) {
    const json& start = top.at("start");
    f::onlyFields(file, start, {"gives"}, "\"start\"");
    level->start_ = r.flags(start, "gives");
  }

  if (!top.contains("rooms") || !top.at("rooms").is_array())
    r.fail(top, "the level needs \"rooms\", a list of rooms and close-ups");
  for (const json& o : top.at("rooms")) {
    if (!o.is_object()) r.fail(top, "each room must be a {...} row");
    f::onlyFields(file, o, {"room", "name", "back"}, "a room");
    LevelRoom room{r.where(o), r.text(o, "room", true), r.text(o, "name", true),
                   r.text(o, "back", false)};
    // Asked before the room is added, or each room would find itself and be called a duplicate.
    if (level->room(room.room)) r.fail(o, "room " + room.room + " is listed twice");
    level->rooms_.push_back(room);
  }
  // Runs once all rooms are known, so a close-up may be listed before the room it goes back to.
  // That room must have no "back" of its own, which rules out chains of close-ups and a close-up
  // that goes back to itself.
  for (const LevelRoom& room : level->rooms_)
    if (!room.back.empty() && (!level->room(room.back) || !level->room(room.back)->back.empty()))
      throw ContentError(room.where + ": close-up " + room.room + " goes back to " + room.back +
                         ", which is not a room");

  if (!top.contains("objects") || !top.at("objects").is_array())
    r.fail(top, "the level needs \"objects\", a list of room objects");
  for (const json& o : top.at("objects")) level->rows_.push_back(readRow(r, o));

  // What holds the rows together.
  std::map<std::string, const LevelRow*> byClass;
  // Both maps go from an item's number to a row: the pick-up that gives it, and the one Use or
  // Slots row that takes it. The search for gaps below needs the pick-ups in order of number.
  std::map<int, const LevelRow*> pickups, uses;
  for (const LevelRow& row : level->rows_) {
    // "inspect" is accepted without being listed; `buildSteps` also uses it as the place where an
    // item's clue is looked at.
    if (row.room != "inspect" && !level->room(row.room))
      failAt(row, row.name + " stands in " + echoed(row.room) + ", which is not a listed room");
    if (!row.className.empty()) {
      auto [it, fresh] = byClass.emplace(row.className, &row);
      if (!fresh)
        failAt(row,
               "class " + row.className + " has a row already, at line " + lineOfRow(*it->second));
    }
    if (row.kind == RowKind::Pickup) {
      auto [it, fresh] = pickups.emplace(row.item, &row);
      if (!fresh)
        failAt(row, "item " + std::to_string(row.item) + " lies in two pick-ups, " +
                        it->second->className + " (line " + lineOfRow(*it->second) + ") and " +
                        row.className);
    }
  }
  const int count = pickups.empty() ? 0 : pickups.rbegin()->first;
  // Item numbers must run from 1 without gaps. With pick-ups 1, 2 and 4 the count is 4 and item 3
  // is missing; `upper_bound(3)` finds the row of item 4, which is named in the error. It finds
  // some row for any gap, since the count is itself a key.
  for (int item = 1; item <= count; ++item)
    if (!pickups.count(item))
      failAt(*pickups.upper_bound(item)->second, "item " + std::to_string(item) +
                                                     " has no pick-up (the items are 1 to " +
                                                     std::to_string(count) + ")");
  // Leaves item n at position n - 1, the layout `pickupOf` reads. The loop above has ruled out
  // gaps, so `at` finds each number.
  for (int item = 1; item <= count; ++item) level->pickups_.push_back(pickups.at(item));

  // Must come before each `pickups.at` below, which would otherwise throw an error that names
  // neither the file nor the line.
  auto mustBeItem = [&](const LevelRow& row, int item, const std::string& what) {
    if (!pickups.count(item))
      failAt(row, what + " " + std::to_string(item) + ", which no pick-up gives");
  };
  for (const LevelRow& row : level->rows_) {
    switch (row.kind) {
      case RowKind::Use:
      case RowKind::Slots: {
        // A Use row is treated as a group of one item, so both kinds go through the same checks.
        const std::vector<int> items =
            row.kind == RowKind::Use ? std::vector<int>{row.item} : row.slots;
        for (int item : items) {
          mustBeItem(row, item, row.name + " takes item");
          // An item may be taken once only, so the same number twice in one slot list is refused
          // too, and not just its use on two objects.
          auto [it, fresh] = uses.emplace(item, &row);
          if (!fresh)
            failAt(row, "item " + std::to_string(item) + " is used on two objects, " +
                            it->second->className + " (line " + lineOfRow(*it->second) + ") and " +
                            row.className);
          if (pickups.at(item)->use != ItemUse::Tool)
            failAt(row, row.name + " takes item " + std::to_string(item) +
                            ", which is not a tool (its pick-up says otherwise)");
        }
        // Only a Use row can have a passage, as `fieldsOf` refuses the field on slots. It must
        // lead to a room proper: a close-up, which has a "back", is not accepted.
        if (!row.passage.empty() &&
            (!level->room(row.passage) || !level->room(row.passage)->back.empty()))
          failAt(row, "the passage " + echoed(row.passage) + " leads to no room");
        break;
      }
      case RowKind::Papers:
        for (int item : row.slots) {
          mustBeItem(row, item, "the paper assembly takes item");
          if (pickups.at(item)->use != ItemUse::Paper)
            failAt(row, "the paper assembly takes item " + std::to_string(item) +
                            ", which is not a paper");
        }
        break;
      case RowKind::Dial:
      case RowKind::Sequence:
      case RowKind::Board:
        for (int item : row.removes) mustBeItem(row, item, row.name + " removes item");
        break;
      case RowKind::EggPlace:
        mustBeItem(row, row.item, row.name + " takes item");
        if (pickups.at(row.item)->use != ItemUse::Egg)
          failAt(row,
                 row.name + " takes item " + std::to_string(row.item) + ", which is not the egg");
        break;
      default:
        break;
    }
  }
  // Whatever is in `uses` was proved a tool above, so the two sides differ only for a tool that no
  // Use or Slots row takes.
  for (const auto& [item, row] : pickups)
    if ((row->use == ItemUse::Tool) != (uses.count(item) > 0) && row->use != ItemUse::Egg)
      failAt(*row, "item " + std::to_string(item) + " is a tool that nothing takes");
  // A press on a box opens the lock its panel waits for first, so the lock stands by it.
  for (const LevelRow& row : level->rows_)
    for (const LevelRow* lock : level->locksBefore(row))
      if (lock->room != row.room)
        failAt(row, row.name + " waits for " + lock->name + ", which stands in " + lock->room +
                        ", not in " + row.room);
  // Comes last because it uses lock flags, solved flags and pick-up rows without testing them; the
  // reading and the checks above have proved that they are there.
  level->buildSteps();
  return level;
}

namespace {

std::vector<std::unique_ptr<Level>>& installed() {
  // Every level installed stays: the room objects keep pointers into its rows.
  static std::vector<std::unique_ptr<Level>> levels;
  // The levels are held by pointer, so when the vector grows a Level stays where it is, and a
  // reference from `current` remains valid after a later `install`.
  return levels;
}

}  // namespace

const Level& Level::current() {
  // The default level is read on the first call, and only if nothing was installed before it.
  // After that the level installed last is the current one.
  if (installed().empty())
    installed().push_back(read(std::string(PLUMVALE_CONTENT_DIR) + "/level.json"));
  return *installed().back();
}

void Level::install(const std::string& path) {
  // The file is read and checked before anything is added, so when it is refused the current level
  // stays in place.
  installed().push_back(read(path));
}

std::vector<const LevelRow*> Level::rows(RowKind kind) const {
  std::vector<const LevelRow*> out;
  for (const LevelRow& row : rows_)
    if (row.kind == kind) out.push_back(&row);
  return out;
}

const LevelRoom* Level::room(const std::string& name) const {
  for (const LevelRoom& r : rooms_)
    if (r.room == name) return &r;
  return nullptr;
}

// Items count from 1, so item 1 is at position 0. Zero, a negative number or one past the last
// item gives null.
const LevelRow* Level::pickupOf(int item) const {
  return item >= 1 && item <= itemCount() ? pickups_[static_cast<size_t>(item - 1)] : nullptr;
}

// Looks only at Use and Slots rows, so a paper or the egg gives null. `parse` has made sure that
// an item has at most one such row, so the first match is the only one.
const LevelRow* Level::useOf(int item) const {
  for (const LevelRow& row : rows_) {
    if (row.kind == RowKind::Use && row.item == item) return &row;
    if (row.kind == RowKind::Slots &&
        std::find(row.slots.begin(), row.slots.end(), item) != row.slots.end())
      return &row;
  }
  return nullptr;
}

const LevelRow* Level::rowOf(const std::string& className) const {
  for (const LevelRow& row : rows_)
    if (row.className == className) return &row;
  return nullptr;
}

// Goes from a hotspot to the dial, sequence or board it opens, and from that panel's needs to the
// Lock rows that set those flags. A need that no Lock row sets is passed over, and a lock that two
// such panels need is listed twice. For a row of another kind the result is empty, which lets
// `parse` call it on each row.
std::vector<const LevelRow*> Level::locksBefore(const LevelRow& hotspot) const {
  std::vector<const LevelRow*> out;
  if (hotspot.kind != RowKind::Hotspot) return out;
  for (const LevelRow& panel : rows_) {
    const bool opened = panel.kind == RowKind::Dial || panel.kind == RowKind::Sequence ||
                        panel.kind == RowKind::Board;
    // A panel is opened by the hotspot of its room whose flag is its solved flag.
    if (!opened || panel.room != hotspot.room || panel.solved != hotspot.flag) continue;
    for (Flag need : panel.needs)
      for (const LevelRow& lock : rows_)
        if (lock.kind == RowKind::Lock && lock.lockFlag == need) out.push_back(&lock);
  }
  return out;
}

// Turns the rows that change progress into steps. The needs of a step are flag values that must
// hold before it, its gives are the values it sets, and it keeps a pointer to its row. Kinds that
// end in the default case add no step.
void Level::buildSteps() {
  const FlagTable& table = FlagTable::get();
  auto item = [&](int n) { return table.known(Family::Item, n); };
  auto taken = [&](int n) { return table.known(Family::Taken, n); };
  auto used = [&](int n) { return table.known(Family::Used, n); };
  // Used without a test for null: each item number that reaches it belongs to a pick-up, which
  // `parse` has checked.
  auto itemName = [&](int n) { return "the " + pickupOf(n)->name; };
  auto on = [](std::vector<Flag> flags) {
    std::vector<FlagTerm> out;
    for (Flag f : flags) out.push_back({f, true});
    return out;
  };
  for (const LevelRow& row : rows_) {
    switch (row.kind) {
      case RowKind::Pickup: {
        LevelStep take{"take " + itemName(row.item), &row, row.room, on(row.needs), {}};
        // Taken must still be off. No step turns it off again, so an item that was used up cannot
        // be picked up a second time. For item 7 the step needs t7 off, then sets t7 and i7.
        take.needs.push_back({taken(row.item), false});
        take.gives = {{taken(row.item), true}, {item(row.item), true}};
        steps_.push_back(take);
        // Looking is a step of its own, open while the item is held and its clue is unseen. It
        // does not depend on the room where the item lay.
        if (row.clue)
          steps_.push_back({"look at " + itemName(row.item),
                            &row,
                            "inspect",
                            {{item(row.item), true}, {*row.clue, false}},
                            {{*row.clue, true}}});
        break;
      }
      case RowKind::Use:
        // For item 12 this needs i12 on and h12 off, and leaves them the other way round.
        steps_.push_back({"use " + itemName(row.item) + " on " + row.name,
                          &row,
                          row.room,
                          {{item(row.item), true}, {used(row.item), false}},
                          {{used(row.item), true}, {item(row.item), false}}});
        break;
      // The used flag need not be among the needs: laying the item turns its held flag off, and
      // that alone closes the step.
      case RowKind::Slots:
        // An item fills the first free place it is dropped over; in flags, once the
        // group is full, that is the same as each item in its own place.
        for (int k : row.slots)
          steps_.push_back({"lay " + itemName(k) + " in " + row.name,
                            &row,
                            row.room,
                            {{item(k), true}},
                            {{item(k), false}, {used(k), true}}});
        break;
      case RowKind::Papers: {
        // The first paper opens the assembly and stays in hand, while the others are laid on it
        // and given up. With slots 20, 21 and 22, opening sets h20 and keeps i20; laying 21 then
        // needs h20, i20 and i21, clears i21 and sets h21. The later papers may follow in any
        // order.
        const int first = row.slots.front();
        steps_.push_back({"open " + row.name + " with " + itemName(first),
                          &row,
                          row.room,
                          {{item(first), true}, {used(first), false}},
                          {{used(first), true}}});
        for (size_t i = 1; i < row.slots.size(); ++i) {
          const int k = row.slots[i];
          steps_.push_back({"lay " + itemName(k) + " on " + row.name,
                            &row,
                            row.room,
                            {{used(first), true}, {item(first), true}, {item(k), true}},
                            {{item(k), false}, {used(k), true}}});
        }
        break;
      }
      case RowKind::Lock:
        steps_.push_back({"open " + row.name,
                          &row,
                          row.room,
                          {{*row.lockFlag, false}},
                          {{*row.lockFlag, true}}});
        break;
      case RowKind::Dial:
      case RowKind::Sequence:
      case RowKind::Board: {
        LevelStep solve{"solve " + row.name, &row, row.room, on(row.needs), {}};
        for (const FlagTerm& t : on(row.answerFrom)) solve.needs.push_back(t);
        solve.needs.push_back({*row.solved, false});
        solve.gives.push_back({*row.solved, true});
        // The items are cleared whether or not they are held, since holding them is not among the
        // needs unless the row lists their flags itself.
        for (int n : row.removes) solve.gives.push_back({item(n), false});
        steps_.push_back(solve);
        break;
      }
      // The held flag is not cleared here, because the same item goes to each egg place in turn.
      // `play` clears it once the last place is filled.
      case RowKind::EggPlace:
        steps_.push_back({"lay " + itemName(row.item) + " in " + row.name,
                          &row,
                          row.room,
                          {{item(row.item), true}, {*row.flag, false}},
                          {{*row.flag, true}}});
        break;
      default:
        break;
    }
  }
}

namespace {

// An empty list holds, so a step without needs is open from the start. The flags are read through
// a function, so the same test serves the running record and a plain vector.
bool holds(const std::vector<FlagTerm>& terms, const std::function<bool(Flag)>& value) {
  return std::all_of(terms.begin(), terms.end(),
                     [&](const FlagTerm& t) { return value(t.flag) == t.value; });
}

}  // namespace

// Tests the running record without changing it. The steps come in the order of the level's rows,
// and the pointers belong to the level.
std::vector<const LevelStep*> Level::stepsOpenNow(const Gamevar& flags) const {
  std::vector<const LevelStep*> out;
  for (const LevelStep& step : steps_)
    if (holds(step.needs, [&](Flag f) { return flags.get(f); })) out.push_back(&step);
  return out;
}

// The vector is indexed in flag table order and needs an entry for each flag; `at` throws when it
// is too short.
bool Level::open(const LevelStep& step, const std::vector<bool>& flags) {
  return holds(step.needs, [&](Flag f) { return flags.at(f.index()); });
}

// Applies a step to a vector of flags without touching the record or the store. It does not test
// the needs, which is the work of `open`. The two cases below depend on what other steps have
// done, so they cannot stand in the fixed list of gives.
void Level::play(const LevelStep& step, std::vector<bool>& flags) const {
  for (const FlagTerm& t : step.gives) flags.at(t.flag.index()) = t.value;
  const FlagTable& table = FlagTable::get();
  // Reads the vector after the gives were applied, so the item just laid already counts towards
  // completing its group.
  auto has = [&](Flag f) { return bool(flags.at(f.index())); };
  // The drop that completes a slot group gives its clue in the same step.
  if (step.row->kind == RowKind::Slots && step.row->clue &&
      std::all_of(step.row->completion.begin(), step.row->completion.end(),
                  [&](int k) { return has(table.known(Family::Used, k)); }))
    flags.at(step.row->clue->index()) = true;
  // The egg is used up by the place that fills the last one.
  if (step.row->kind == RowKind::EggPlace) {
    bool all = true;
    // With three egg places, filling the first two leaves the item in hand; at the third all the
    // flags are on and the held flag is cleared.
    for (const LevelRow* place : rows(RowKind::EggPlace)) all = all && has(*place->flag);
    if (all) flags.at(table.known(Family::Item, step.row->item).index()) = false;
  }
}

}  // namespace pv
