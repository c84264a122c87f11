#pragma once
// The root clip `AdMobExample`: its timeline holds the application's screens one after
// another (intro, title, instructions, play page, end screen), each a frame whose script
// stops there and hands that screen to the part that runs it. It also owns what every
// screen shares: the save store `sharedA`, the ads and their overlay `gameMc1`, the
// notice banner and the effect sounds (`playsound`).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/clip.h"
#include "shell/ad_schedule.h"
#include "shell/effect_sounds.h"
#include "shell/end_score.h"
#include "shell/notices.h"
#include "shell/push_sign_up.h"
#include "shell/screen_flow.h"
#include "shell/shell_services.h"

namespace pv {

class NoticeBanner;

class AdMobExample : public Clip {
 public:
  AdMobExample(Engine& engine, const ClipClass& cls, ShellServices& services);

  // Plays the named effect once, while effect sounds are on.
  void playsound(const std::string& name) { sounds_.play(name); }
  // A line for the player in the notice banner over every screen (the save store's).
  void showNotice(const std::string& text) { notices_.show(text); }

  // The parts, for the clips of the screens and for a look from outside.
  ScreenFlow& flow() { return flow_; }
  AdSchedule& ads() { return ads_; }
  const EndScore& endScore() const { return score_; }
  std::shared_ptr<NoticeBanner> notice() const { return notices_.banner(); }

  ShellServices& services() { return services_; }
  SaveStore& sharedA() { return services_.sharedA; }
  std::shared_ptr<Clip> gameMc() const { return child("gameMc"); }
  std::shared_ptr<Clip> mute() const { return child("mute"); }

  // What --dump-state shows of the root: its frame and its label.
  nlohmann::ordered_json dump() const;

 private:
  void introFrame();
  void titleFrame();
  void instructionsFrame();
  void playPageFrame();
  void endFrame();

  ShellServices& services_;
  EffectSounds sounds_;
  AdSchedule ads_;
  PushSignUp push_;
  ScreenFlow flow_;
  Notices notices_;
  EndScore score_;
};

}  // namespace pv
