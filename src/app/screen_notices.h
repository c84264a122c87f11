#pragma once
// Where the save store's notices go in a run: into the trace ({"ev":"notice"}) and onto
// the screen, in the root clip's notice banner. A notice before the root is there waits
// for it (the latest one only).

#include <memory>
#include <optional>
#include <string>

#include "platform/core/save_notices.h"

namespace pv {

class AdMobExample;
class Trace;

class ScreenNotices : public SaveNotices {
 public:
  explicit ScreenNotices(Trace& trace) : trace_(trace) {}

  void notice(SaveNotice kind, const std::string& text) override;
  // The root clip that shows them from now on; null when it is not the game's root.
  void showOn(const std::shared_ptr<AdMobExample>& root);

 private:
  Trace& trace_;
  std::weak_ptr<AdMobExample> root_;
  std::optional<std::string> waiting_;
};

}  // namespace pv
