#pragma once
// The nest of room "pg3" and its close-up. The room nest (`pz2`) shows the eggs placed
// so far (flags t54 to t57, egg place k on t(53+k)) and opens the nest panel `pz20` on a
// press on `hits` until all four are in; then it rests on its last frame. The panel
// shows the placed eggs; an egg dropped on it plays its egg place, which gives the egg
// (item 43) back for the next place unless all four are placed now.

#include <string>
#include <vector>

#include "rooms/panel.h"

namespace pv {

// Egg place k of the nest (from 1, in the level's order): its child and its flag.
std::string eggPlace(int k);
std::string eggFlag(int k);

class Nest : public RoomObject {
 public:
  Nest(Engine& engine, const ClipClass& cls);

  static RoomClass roomClass(const std::string& className);

  void hitsfunc();

 private:
  void restore() override;
};

class NestPanel : public Panel {
 public:
  NestPanel(Engine& engine, const ClipClass& cls);

  static RoomClass roomClass(const std::string& className);

 private:
  void opened() override;
};

// An egg place of the nest panel: frame 2 locks input, frame 38 frees it and gives the
// egg back (in the order of its row), frame 39 rests with the egg in place.
struct EggRow {
  const char* className;
  bool giveBackFirst;  // frame 38: item 43 back, then input free (else the other way)
};

RoomClass roomClassOf(const EggRow& row);

const std::vector<EggRow>& eggRows();

class Egg : public RoomObject {
 public:
  Egg(Engine& engine, const ClipClass& cls, const EggRow& row);

  static constexpr int kLast = 39;

 private:
  void restore() override {}
  void giveBack();
};

}  // namespace pv
