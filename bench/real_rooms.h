#pragma once
// The real game content for the benchmarks: the clip library of content/library, the
// play screen (game_41) on the stage, and its rooms found by the play screen's frame
// labels when the benchmark runs, so the figures follow the art as it is redrawn.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pv::bench {

struct Room {
  std::string label;
  int frame = 0;
  int objects = 0;  // display objects on stage while the room shows
  int shapes = 0;   // vector shapes, text and emoji among them
};

class RealRooms {
 public:
  // Loads the library and puts a stopped play screen on the stage.
  RealRooms();

  Engine& engine() { return engine_; }
  Clip& play() { return *play_; }
  const std::vector<Room>& rooms() const { return rooms_; }
  // The room with the most shapes.
  const Room& busiest() const;
  // Shows a room of the play screen (its frame, stopped).
  void show(const Room& room);

 private:
  Engine engine_;
  std::shared_ptr<Clip> play_;
  std::vector<Room> rooms_;
};

// Counts the display objects and shapes of a subtree.
void countTree(const DisplayObject& o, int& objects, int& shapes);

// Whole-pixel points of the stage inside the visible clips of a subtree: where a
// player taps (the middle of each thing drawn), in drawing order, without repeats.
std::vector<Point> tapPoints(const DisplayObject& root);

}  // namespace pv::bench
