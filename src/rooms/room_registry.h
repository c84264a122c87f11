#pragma once
// The room objects' clip classes and what their code needs of the content. Every family
// adds one entry a row; the registry refuses a class twice and checks the library at
// start-up: each class is there with the frame count of its row and the children its
// code names, on the frames where the code needs them. It also keeps the room classes
// honest as a whole: each room class the rooms place is registered; and every panel slot of a room
// (`pz10` to `pz40`) stands with the room object of its pair (`pz1` to `pz4`), each without the
// other being a panel that cannot open or a room object that nothing plays.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pv {

class Library;

// A child the code names, present as one object from frame `from` to frame `to`.
struct ChildNeed {
  std::string name;
  int from = 1, to = 1;
};

struct RoomClass {
  std::string name;
  std::string family;  // "pick-up", "locked animation", ... for messages
  int lastFrame = 1;   // the class must have exactly this many frames
  std::vector<ChildNeed> children;
  std::vector<std::string> flags;  // every flag the code reads or writes
  Behaviours::Factory factory;
  std::string where = {};  // "file:line" of its level row; empty for none
};

class RoomRegistry {
 public:
  // A class name registered twice throws std::logic_error.
  void add(RoomClass roomClass);

  bool registered(const std::string& name) const;
  const std::vector<RoomClass>& classes() const { return classes_; }

  // Every fault of the library against the registry, one "file:line: what" each;
  // `libraryName` stands in for the file when a class is missing altogether.
  std::vector<std::string> problems(const Library& library, const std::string& libraryName) const;
  // Throws ContentError with the first problem.
  void check(const Library& library, const std::string& libraryName) const;
  // Gives each registered class its behaviour; a class that already has one throws
  // std::logic_error.
  void install(Behaviours& behaviours) const;

 private:
  void checkClass(const Library& library, const RoomClass& rc, const std::string& libraryName,
                  std::vector<std::string>& out) const;
  void checkCoverage(const Library& library, std::vector<std::string>& out) const;
  void checkSlots(const Library& library, std::vector<std::string>& out) const;

  std::vector<RoomClass> classes_;
};

}  // namespace pv
