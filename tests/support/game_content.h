#pragma once
// The game's own clip library for the tests that read its content, and what a class draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/library.h"

namespace pv::testing {

// A fixture holding the game's library, loaded and checked as start-up does.
class GameContent : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_.loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/library");
    lib_.check();
  }
  // The class of that name; a failure, and an empty class, when the library lacks it.
  const ClipClass& cls(const std::string& name) {
    const ClipClass* c = lib_.find(name);
    if (!c) ADD_FAILURE() << "no class " << name;
    return c ? *c : empty_;
  }
  Library lib_;
  ClipClass empty_;
};

// The shapes a class draws on a frame, its own layers only, bottom to top.
inline std::vector<const Shape*> shapesOn(const ClipClass& cls, int frame) {
  std::vector<const Shape*> out;
  for (const Layer& layer : cls.layers) {
    const int k = layer.keyAt(frame);
    if (k < 0) continue;
    const Keyframe& key = layer.keys[static_cast<size_t>(k)];
    if (key.shapes)
      for (const Shape& s : *key.shapes) out.push_back(&s);
  }
  return out;
}

}  // namespace pv::testing
