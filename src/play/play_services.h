#pragma once
// What the play screen reaches outside the display tree, handed to it by its factory: the
// sound (music and effects) and the save store it marks saved when play starts. The room
// objects reach them through the play screen they sit in.

namespace pv {

class SaveStore;
class Sound;

struct PlayServices {
  Sound& sound;
  SaveStore& sharedA;
};

}  // namespace pv
