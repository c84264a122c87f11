#pragma once
// A headless engine with a library written inline and clip scripts that record what
// ran, for tests of the engine's rules.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace pv::testing {

class EngineFixture : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> log;

  void load(const std::string& classesJson) {
    engine.library().loadText("{\"classes\": " + classesJson + "}", "test.json");
    engine.library().check();
  }

  // Gives clip class `cls` a script on `frame`; `extra` runs after the script logs
  // "<name or class>:<frame>".
  void script(const std::string& cls, int frame, std::function<void(Clip&)> extra = nullptr) {
    scripts_[cls][frame] = std::move(extra);
    engine.behaviours().add(cls, [this, cls](Engine& e, const ClipClass& c) {
      auto clip = std::make_shared<Clip>(e, c);
      std::weak_ptr<Clip> weak = clip;
      for (auto& [f, fn] : scripts_[cls]) {
        auto run = fn;
        const int at = f;
        clip->addFrameScript(f, [this, weak, run, at] {
          auto self = weak.lock();
          log.push_back((self->name().empty() ? self->className() : self->name()) + ":" +
                        std::to_string(at));
          if (run) run(*self);
        });
      }
      return clip;
    });
  }

  std::shared_ptr<Clip> show(const std::string& cls) {
    auto clip = engine.create(cls);
    engine.stage().addChild(clip);
    return clip;
  }

 private:
  std::map<std::string, std::map<int, std::function<void(Clip&)>>> scripts_;
};

// A square of the given size at the origin, filled.
inline std::string square(double size, const std::string& colour = "#ff0000") {
  const std::string s = std::to_string(size);
  return "{\"rect\": [0, 0, " + s + ", " + s + "], \"fill\": \"" + colour + "\"}";
}

}  // namespace pv::testing
