#include "play/content_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/core/library.h"
#include "play/inspect_tables.h"
#include "play/inventory.h"
#include "play/tap_routes.h"

namespace pv {
namespace {

// Every object placed inside a class, at any frame, and inside what it places. The keys
// of one run place one object, so only the run's first counts. `path` holds the classes
// being walked, so a class inside itself ends the walk but a class placed twice counts twice.
void nestedPlacements(const Library& lib, const ClipClass& cls, std::set<std::string>& path,
                      std::vector<const Placement*>& out) {
  if (!path.insert(cls.name).second) return;
  for (const Layer& l : cls.layers) {
    int run = -1;
    for (const Keyframe& k : l.keys) {
      if (!k.place || k.run == run) continue;
      run = k.run;
      out.push_back(&*k.place);
      if (const ClipClass* inner = lib.find(k.place->className))
        nestedPlacements(lib, *inner, path, out);
    }
  }
  path.erase(cls.name);
}

bool looksLikeRoom(const std::string& name) {
  return name.size() > 2 && name.compare(0, 2, "pg") == 0 &&
         std::all_of(name.begin() + 2, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void checkName(const ClipClass& play, const Placement& p) {
  const RouteKind route = routeFor(p.name);
  const bool leadsToFrame = route == RouteKind::RoomFrame || route == RouteKind::ZoomFrame ||
                            route == RouteKind::MainFrame;
  if (leadsToFrame && !play.frameOf(p.name))
    throw ContentError(p.where.str() + ": " + p.name + " leads to a frame label that " + play.name +
                       " does not have");
  if (route == RouteKind::None && looksLikeRoom(p.name))
    throw ContentError(p.where.str() + ": " + p.name + " is not a room name the router takes");
}

// The last placement on the play screen's own layers named `name`; null when none.
const Placement* placedAs(const ClipClass& play, const std::string& name) {
  const Placement* placed = nullptr;
  for (const Layer& l : play.layers)
    for (const Keyframe& k : l.keys)
      if (k.place && k.place->name == name) placed = &*k.place;
  return placed;
}

// The panel placed as `inventary` must hold in its clipped column every box and icon the
// inventory moves, and the scroll buttons; the fly-in copy must show every item on its
// own frame.
void checkInventory(const Library& lib, const ClipClass& play) {
  const Placement* placed = placedAs(play, "inventary");
  if (!placed) return;
  const ClipClass* panel = lib.find(placed->className);
  const ClipClass* column = lib.find("InventoryColumn");
  const ClipClass* copy = lib.find("tweenMc");
  if (!panel || !column || !copy)
    throw ContentError(placed->where.str() +
                       ": the inventory needs the classes InventoryColumn and tweenMc");
  auto names = [&](const ClipClass& cls) {
    std::vector<const Placement*> placed;
    std::set<std::string> path;
    nestedPlacements(lib, cls, path, placed);
    std::map<std::string, const Placement*> out;
    for (const Placement* p : placed) out.emplace(p->name, p);
    return out;
  };
  auto need = [](const ClipClass& cls, const std::map<std::string, const Placement*>& in,
                 const std::string& name, const std::string& className) {
    auto it = in.find(name);
    if (it == in.end())
      throw ContentError(cls.where.str() + ": " + cls.name + " places no " + name);
    if (!className.empty() && it->second->className != className)
      throw ContentError(it->second->where.str() + ": " + name + " must be of class " + className);
  };
  const auto onPanel = names(*panel);
  need(*panel, onPanel, "column", "InventoryColumn");
  need(*panel, onPanel, "inup", "");
  need(*panel, onPanel, "indown", "");
  if (!column->clipRect)
    throw ContentError(column->where.str() + ": InventoryColumn needs a \"clip\" rectangle");
  const auto inColumn = names(*column);
  for (int n = 1; n <= Inventory::kBoxes; ++n)
    need(*column, inColumn, "box" + std::to_string(n), "SlotBox");
  for (int n = 1; n <= Inventory::kIcons; ++n)
    need(*column, inColumn, "i" + std::to_string(n), "Item" + std::to_string(n));
  if (copy->frames != Inventory::kIcons)
    throw ContentError(copy->where.str() + ": tweenMc needs " + std::to_string(Inventory::kIcons) +
                       " frames, one per item");
  for (int n = 1; n <= Inventory::kIcons; ++n) {
    bool shown = false;
    for (const Layer& l : copy->layers) {
      const int key = l.keyAt(n);
      if (key < 0 || !l.keys[key].place) continue;
      const Placement& p = *l.keys[key].place;
      shown =
          shown || (p.name == "i" + std::to_string(n) && p.className == "Item" + std::to_string(n));
    }
    if (!shown)
      throw ContentError(copy->where.str() + ": frame " + std::to_string(n) +
                         " of tweenMc must place Item" + std::to_string(n) + " named i" +
                         std::to_string(n));
  }
}

// The window placed as `iner` is the class with the inspect window's behaviour, with a
// frame for each view, the credits frame it opens by label and the paper assembly on its
// paper frame.
void checkInspectWindow(const Library& lib, const ClipClass& play) {
  const Placement* placed = placedAs(play, "iner");
  if (!placed) return;
  if (placed->className != "InspectWindow")
    throw ContentError(placed->where.str() + ": iner must be of class InspectWindow");
  const ClipClass* window = lib.find(placed->className);
  if (!window) return;  // the library's own check names a missing class
  int lastView = kPaperFrame;
  for (const InspectView& v : inspectViews()) lastView = std::max(lastView, v.frame);
  if (window->frames < lastView)
    throw ContentError(window->where.str() + ": InspectWindow needs frames 1 to " +
                       std::to_string(lastView) + " for its views");
  if (!window->frameOf(kCreditsLabel))
    throw ContentError(window->where.str() + ": InspectWindow needs a frame labelled \"" +
                       kCreditsLabel + "\" for the credits");
  bool papers = false;
  for (const Layer& l : window->layers) {
    const int key = l.keyAt(kPaperFrame);
    papers = papers || (key >= 0 && l.keys[key].place && l.keys[key].place->name == kPapers);
  }
  if (!papers)
    throw ContentError(window->where.str() + ": frame " + std::to_string(kPaperFrame) +
                       " of InspectWindow must place the paper assembly " + kPapers);
}

// The hint card's note shows the hint's level on its marks, `level`. A card without a
// note is named by the notice banner's own check.
void checkHintCard(const Library& lib) {
  const ClipClass* card = lib.find("HintCard");
  if (!card) return;
  std::vector<const Placement*> placed;
  std::set<std::string> path;
  nestedPlacements(lib, *card, path, placed);
  for (const Placement* p : placed) {
    const ClipClass* note = p->name == "note" ? lib.find(p->className) : nullptr;
    if (!note) continue;
    std::vector<const Placement*> inNote;
    std::set<std::string> notePath;
    nestedPlacements(lib, *note, notePath, inNote);
    if (std::none_of(inNote.begin(), inNote.end(),
                     [](const Placement* q) { return q->name == "level"; }))
      throw ContentError(note->where.str() + ": " + note->name +
                         " needs a clip named level for the marks of the hint's level");
    return;
  }
}

}  // namespace

void checkPlayContent(const Library& lib) {
  checkHintCard(lib);
  const ClipClass* play = lib.find("game_41");
  if (!play) return;
  checkInventory(lib, *play);
  checkInspectWindow(lib, *play);
  for (int frame = 1; frame <= play->frames; ++frame) {
    std::vector<const Placement*> shown;
    for (const Layer& l : play->layers) {
      const int key = l.keyAt(frame);
      if (key < 0 || !l.keys[key].place) continue;
      const Placement& p = *l.keys[key].place;
      shown.push_back(&p);
      std::set<std::string> seen{play->name};
      if (const ClipClass* inner = lib.find(p.className))
        nestedPlacements(lib, *inner, seen, shown);
    }
    std::map<std::string, const Placement*> navigation;
    for (const Placement* p : shown) {
      checkName(*play, *p);
      if (routeFor(p->name) == RouteKind::None) continue;
      auto [it, fresh] = navigation.emplace(p->name, p);
      if (!fresh)
        throw ContentError(p->where.str() + ": frame " + std::to_string(frame) + " of " +
                           play->name + " shows " + p->name + " twice (also at " +
                           it->second->where.str() + ")");
    }
  }
}

}  // namespace pv
