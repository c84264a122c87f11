#include "app/game_wiring.h"

#include "app/demo_behaviours.h"
#include "platform/core/engine.h"

namespace pv {

std::string GameWiring::contentDir() const {
  return options_.contentDir.empty() ? std::string(PLUMVALE_CONTENT_DIR) : options_.contentDir;
}

void GameWiring::load(Engine& engine) {
  const std::string library =
      options_.libraryDir.empty() ? contentDir() + "/library" : options_.libraryDir;
  engine.library().loadFolder(library);
  addDemoBehaviours(engine.behaviours());
  if (!engine.library().has(options_.rootClass))
    throw ContentError(library + ":0: no clip class named " + options_.rootClass + " for the root");
}

void GameWiring::start(Engine& engine) {
  root_ = engine.create(options_.rootClass);
  root_->setTraceName("root");
  engine.stage().addChild(root_);
}

void GameWiring::close() {
  for (auto& f : onClose) f();
}

nlohmann::ordered_json GameWiring::dumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  if (root_) state["root"] = {{"frame", root_->currentFrame()}, {"label", root_->currentLabel()}};
  for (auto& f : onDump) f(state);
  return state;
}

}  // namespace pv
