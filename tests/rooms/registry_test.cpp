// The room registry's checks: each fault of the library or of the registration is an
// error that names the class, the thing and where.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/fault.h"
#include "rooms/lock.h"
#include "rooms/room_rig.h"
#include "state/level.h"

namespace pv::testing {
namespace {

// A class the library lacks is named at the level's row for it: "content/level.json:N".
std::string rowOf(const std::string& className) {
  // The line number is taken from the level's own row rather than written here, so rows can move
  // in the file without breaking the expected messages.
  const LevelRow* row = Level::current().rowOf(className);
  EXPECT_NE(row, nullptr) << className;
  // A failed EXPECT does not leave the function, so a missing row still reaches this line. The
  // null test keeps it from being dereferenced, and the empty result then fails the comparison in
  // the calling test too.
  EXPECT_THAT(row ? row->where : "",
              ::testing::StartsWith(std::string(PLUMVALE_CONTENT_DIR) + "/level.json:"));
  return row ? row->where : "";
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes a class out of the rig, and out of the rooms that place it.
void removeClass(Classes& c, const std::string& name) {
  // Both halves are needed for a clean single fault: the definition goes, and so do the placements
  // that would still name it. Only the first key of each layer of game_41 is looked at, so a class
  // placed later on a layer or inside another object keeps its placement.
  c.erase(name);
  Classes& layers = c["game_41"]["layers"];
  // Counting down keeps the indices still to be visited valid after an erase. The decrement inside
  // the condition lets the unsigned index reach 0 and stop without wrapping round.
  for (size_t i = layers.size(); i-- > 0;)
    if (layers[i]["keys"][0]["place"]["class"] == name) layers.erase(i);
}

// The name "rig.json" given here is what the messages show as the place of a fault, as in
// "rig.json:1".
std::vector<std::string> problemsOf(const Classes& classes, const RoomRegistry& registry) {
  Library library;
  loadClasses(library, classes);
  return registry.problems(library, "rig.json");
}

// Gives every child named `from` of class `cls`, placed directly or on a layer, the name `to`.
void renameChild(Classes& c, const std::string& cls, const std::string& from,
                 const std::string& to) {
  // The contains test comes first because indexing a missing key in a JSON object that can be
  // changed would add that key, and so alter the class under test.
  if (c[cls].contains("children"))
    for (auto& child : c[cls]["children"])
      if (child.value("name", "") == from) child["name"] = to;
  // Keys with no "place" are passed over, since such a key empties its layer from that frame on
  // and has no name to change.
  if (c[cls].contains("layers"))
    for (auto& l : c[cls]["layers"])
      for (auto& k : l["keys"])
        if (k.contains("place") && k["place"].value("name", "") == from) k["place"]["name"] = to;
}

// This is the baseline for the faults below: a case can expect exactly one problem only because
// the unchanged rig has none.
TEST(RoomRegistry, TheRigHasEverythingTheCodeNeeds) {
  EXPECT_THAT(problemsOf(rigClasses(), roomRegistry()), IsEmpty());
}

TEST(RoomRegistry, LibraryFaultsAreNamedWithTheClassTheThingAndWhere) {
  struct Case {
    const char* what;
    std::function<void(Classes&)> change;
    std::string problem;
  };
  // A missing class has no place in the library to point at, so the first two messages start with
  // its level row. The others start with the library's "rig.json:1".
  const Case cases[] = {
      {"a class is missing", [](Classes& c) { removeClass(c, "chillys"); },
       rowOf("chillys") + ": no clip class chillys for its locked animation"},
      {"a pick-up class is missing", [](Classes& c) { removeClass(c, "Symbol157_36"); },
       rowOf("Symbol157_36") + ": no clip class Symbol157_36 for its pick-up"},
      {"too few frames", [](Classes& c) { c["waters"]["frames"] = 68; },
       "rig.json:1: locked animation waters has 68 frames; its code needs 69"},
      {"a slot group with more frames", [](Classes& c) { c["bees"]["frames"] = 31; },
       "rig.json:1: slot group bees has 31 frames; its code needs 30"},
      {"a pick-up without its obj",
       [](Classes& c) { c["Symbol126_212"]["children"][0]["name"] = "item"; },
       "rig.json:1: pick-up Symbol126_212 has no child obj on frame 1"},
      {"a passage on the wrong frame",
       [](Classes& c) {
         // The passage stands on frame 15 and the empty key takes it away on 16, the frame where
         // the check looks for it. Being present one frame early does not count.
         c["doors2"]["layers"] =
             Classes::array({layer({key(15, place("Passage", "pg2", 0, 0)), key(16)})});
       },
       "rig.json:1: locked animation doors2 has no child pg2 on frame 16"},
      {"a passage under another name",
       [](Classes& c) { c["doors5"]["layers"][0]["keys"][0]["place"]["name"] = "pg4"; },
       "rig.json:1: locked animation doors5 has no child pg5 on frame 15"},
      {"a slot child missing on some frames",
       [](Classes& c) {
         // The child placed directly would show on every frame, so it is removed before the layer
         // takes over. The layer shows obj13 on frames 1 to 9, nothing on 10 and 11, and obj13
         // again from 12. One problem is reported for the gap, at its first frame.
         c["fruits"]["children"].erase(0);
         c["fruits"]["layers"] =
             Classes::array({layer({key(1, place("Dot", "obj13", 0, 0)), key(10),
                                    key(12, place("Dot", "obj13", 0, 0))})});
       },
       "rig.json:1: slot group fruits has no child obj13 on frame 10"},
      {"a slot child made anew mid-animation",
       [](Classes& c) {
         // The name obj37 is there on each of the 30 frames, so a check by name alone would pass.
         // The change of class at frame 15 makes it a different object.
         c["Dot2"] = {{"shapes", squareArt(24)}};
         c["dimonds"]["children"].erase(1);
         c["dimonds"]["layers"] = Classes::array({layer(
             {key(1, place("Dot", "obj37", 30, 0)), key(15, place("Dot2", "obj37", 30, 0))})});
       },
       "rig.json:1: slot group dimonds shows obj37 as a new object on frame 15; it must be one "
       "object from frame 1 to 30"},
      {"a room class with no behaviour",
       [](Classes& c) {
         c["Symbol999_1"] = Classes::object();
         c["game_41"]["layers"].push_back(layer({key(2, place("Symbol999_1", "", 0, 0))}));
       },
       "rig.json:1: Symbol999_1 is placed in the rooms but has no behaviour (no row in the "
       "level)"},
      {"a dial missing from a dial panel",
       [](Classes& c) {
         // The layer keeps its name dd3 while the object placed on it is renamed, so the message
         // also shows that the check reads the name of the placed object, not that of the layer.
         auto& layers = c["Symbol30copy2_156"]["layers"];
         for (auto& l : layers)
           if (l.value("name", "") == "dd3") l["keys"][0]["place"]["name"] = "dial3";
       },
       "rig.json:1: dial panel Symbol30copy2_156 has no child dd3 on frame 2"},
      {"a padlock without the part that takes the tap",
       [](Classes& c) { renameChild(c, "Symbol2copy48_73", "m", "shackle"); },
       "rig.json:1: lock Symbol2copy48_73 has no child m on frame 1"},
      {"a close-up without its close button",
       [](Classes& c) { renameChild(c, "Symbol17copy_192", "exitbtn", "close"); },
       "rig.json:1: exit-only panel Symbol17copy_192 has no child exitbtn on frame 2"},
      {"a close-up without the picture its flag shows",
       [](Classes& c) { renameChild(c, "PanelTokens161", "picture", "photo"); },
       "rig.json:1: exit-only panel PanelTokens161 has no child picture on frame 2"},
      {"a button panel with a lamp too few",
       [](Classes& c) { renameChild(c, "Symbol20copy2_291", "lit3", "lamp3"); },
       "rig.json:1: sequence panel Symbol20copy2_291 has no child lit3 on frame 2"},
      {"a nest without the part pressed to open it",
       [](Classes& c) { renameChild(c, "Symbol63_171", "hits", "twigs"); },
       "rig.json:1: nest Symbol63_171 has no child hits on frame 1"},
      {"a token board with a token too few",
       [](Classes& c) {
         auto& children = c["Symbol162_264"]["children"];
         for (size_t i = 0; i < children.size(); ++i)
           if (children[i].value("name", "") == "m6") children.erase(i);
       },
       "rig.json:1: token puzzle Symbol162_264 has no child m6 on frame 1"},
      {"a panel without the room object that it opens",
       [](Classes& c) {
         // A panel and its room object are paired by name, the panel's having an extra 0: pz30
         // belongs to pz3. The test for frame 2 limits the change to one room, as other rooms may
         // use the same slot names.
         for (auto& l : c["game_41"]["layers"])
           if (l["keys"][0].contains("place") && l["keys"][0]["place"].value("name", "") == "pz3" &&
               l["keys"][0]["at"] == 2)
             l["keys"][0]["place"]["name"] = "box";
       },
       "rig.json:1: pz30 (Symbol17copy_192) stands on frame 2 of game_41 without its pair pz3"},
      {"a target with no behaviour, inside another object",
       [](Classes& c) {
         // The new class is placed inside boxs5, not on game_41 itself, so the fault is found only
         // if the check goes down into the placed objects.
         c["sinks"] = Classes::object();
         c["boxs5"]["children"] = Classes::array({place("sinks", "sinks", 0, 0)});
       },
       "rig.json:1: sinks is placed in the rooms but has no behaviour (no row in the level)"},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy, so no fault carries over into the next one.
    Classes classes = rigClasses();
    c.change(classes);
    // The match is on the whole list, so a change that sets off a second message fails as surely
    // as one that sets off none.
    EXPECT_THAT(problemsOf(classes, roomRegistry()), ElementsAre(c.problem)) << c.what;
  }
}

// The first object of class `cls` under `o`; null when there is none.
std::shared_ptr<Clip> findClass(const DisplayObject& o, const std::string& cls) {
  // The search goes depth first and does not test the starting object itself. Children that are
  // not clips give a null cast but are still searched, since a clip may lie under them.
  for (const auto& c : o.children()) {
    auto clip = std::dynamic_pointer_cast<Clip>(c);
    if (clip && clip->className() == cls) return clip;
    if (auto found = findClass(*c, cls)) return found;
  }
  return nullptr;
}

// A child the start-up check requires, gone at run time (here taken out by hand), is not
// passed over: a debug build stops, a release build says so once on standard error and in
// the trace, and the lock opens all the same.
TEST(RoomRegistry, AChildTheCheckRequiresGoneAtRunTimeIsAFault) {
  RoomRig rig;
  std::shared_ptr<Clip> lock;
  // The loop stops at the first room that holds the lock and leaves that room shown, so the lock
  // is on the play screen when it is opened below.
  for (int n = 1; n <= 7 && !lock; ++n) {
    rig.show("pg" + std::to_string(n));
    lock = findClass(rig.play(), "Symbol2copy48_73");
  }
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(lock->child("m"), nullptr);
  // The removal must come after the rig is built. Missing from the library data, the same child
  // would be a start-up problem instead of a fault at run time.
  lock->child("m")->removeFromParent();
  const std::string said = R"(rig.json:1: Symbol2copy48_73 has no clip named "m")";
#ifdef NDEBUG
  ::testing::internal::CaptureStderr();
  openLock(&rig.play(), lockFlag(1));
  // The comparison covers the whole of standard error, so a second report or any other output
  // would fail it.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "plumvale: fault: " + said + "\n");
  const std::vector<Json> faults = rig.traced("fault");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0]["what"], said);
  EXPECT_TRUE(Gamevar::instance().get(lockFlag(1)));
#else
  // The death test runs the call in a child process and matches the text as a regular expression
  // against its standard error. Nothing the call does to the flags reaches this process, so there
  // is no flag to check afterwards.
  EXPECT_DEATH(openLock(&rig.play(), lockFlag(1)), "plumvale: fault: " + said);
#endif
}

TEST(RoomRegistry, RegistrationFaultsAreErrors) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string error;
  };
  // Only the name and the flags matter to these cases. The other fields are fillers, so a case
  // must fail on its name or its flags.
  const auto some = [](const std::string& name, std::vector<std::string> flags = {}) {
    return RoomClass{name, "test object", 1, {}, std::move(flags), nullptr};
  };
  const Case cases[] = {
      {"a class twice",
       [&] {
         // The registry is copied first, so the extra class does not stay behind in the shared one
         // that other tests read.
         RoomRegistry r = roomRegistry();
         r.add(some("doors2"));
       },
       "room objects: doors2 is registered twice"},
      {"a flag that does not exist",
       [&] {
         RoomRegistry r;
         // The message names Clue6_saw and not h13, which shows that the flags are checked one by
         // one and a good one before it is let through.
         r.add(some("fruits", {"h13", "Clue6_saw"}));
       },
       "room objects: fruits names Clue6_saw, which is no flag"},
      {"a flag beyond its family",
       [&] {
         RoomRegistry r;
         // The taken flags are numbered 1 to 65 in the pick-up tests, so t66 has a known letter
         // and a number one too high.
         r.add(some("Symbol126_212", {"t66"}));
       },
       "room objects: Symbol126_212 names t66, which is no flag"},
      {"a class that already has a behaviour elsewhere",
       [&] {
         Behaviours behaviours;
         // The clash is between two sources: balls is given a behaviour directly, and the registry
         // then tries to add its own.
         behaviours.add<Clip>("balls");
         roomRegistry().install(behaviours);
       },
       "room objects: balls already has a behaviour"},
  };
  for (const Case& c : cases) {
    // The text stays empty when nothing is thrown, so a fault that goes unnoticed fails the
    // comparison below. An exception that is not a logic_error is not caught here and fails the
    // test by itself.
    std::string error;
    try {
      c.act();
    } catch (const std::logic_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(RoomRegistry, TheStartUpCheckStopsAtTheFirstFault) {
  Classes classes = rigClasses();
  // The class removed, redds, is not the one looked up at the end. chillys is still sound, so its
  // absence shows that the check comes before any installing.
  removeClass(classes, "redds");
  Library library;
  loadClasses(library, classes);
  Behaviours behaviours;
  try {
    registerRooms(behaviours, library, "rig.json");
    // This line is reached only when registerRooms returns normally, and without it a check that
    // had stopped working would go unreported.
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.what(), rowOf("redds") + ": no clip class redds for its free animation");
  }
  EXPECT_EQ(behaviours.find("chillys"), nullptr);  // nothing is installed on bad content
}

TEST(RoomRegistry, ALibraryWithoutThePlayScreenHasNoRooms) {
  Library library;
  library.loadText(R"({"classes": {"DemoRoot": {}}})", "demo.json");
  Behaviours behaviours;
  registerRooms(behaviours, library, "demo.json");
  // The library has no chillys class, yet its behaviour is installed: without the play screen the
  // content check has nothing to demand, and registration goes on.
  EXPECT_NE(behaviours.find("chillys"), nullptr);
}

// The real content against the code. Until the rooms' and the targets' classes are all
// drawn this fails and lists every class and child still missing.
TEST(RoomRegistry, TheGamesContentHasEveryRoomClassTheCodeNeeds) {
  const std::string folder = std::string(PLUMVALE_CONTENT_DIR) + "/library";
  Library library;
  library.loadFolder(folder);
  // The problems are asked for directly instead of through registerRooms, which throws at the
  // first one. That way a single run lists everything still to be drawn.
  const std::vector<std::string> problems = roomRegistry().problems(library, folder);
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " faults:" << all;
}

}  // namespace
}  // namespace pv::testing
