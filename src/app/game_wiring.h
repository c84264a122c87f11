#pragma once
// What a run adds to the bare engine: the game's behaviours, the root clip, and what
// happens at the end of a run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace pv {

class Engine;
class Clip;

class GameWiring {
 public:
  explicit GameWiring(const Options& options) : options_(options) {}

  // Loads the content and registers every behaviour; throws ContentError on bad content.
  void load(Engine& engine);
  // Makes the root clip, puts it on the stage and starts it.
  void start(Engine& engine);
  // The player closed the program (or the script ended): make everything durable.
  void close();
  // Every flag and field for --dump-state.
  nlohmann::ordered_json dumpState() const;

  // Later layers hook in here.
  std::vector<std::function<void()>> onClose;
  std::vector<std::function<void(nlohmann::ordered_json&)>> onDump;

  std::string contentDir() const;

 private:
  const Options& options_;
  std::shared_ptr<Clip> root_;
};

}  // namespace pv
