#pragma once
// The root clip `AdMobExample`: its timeline holds the application's screens one after
// another (intro, title, instructions, play page, end screen), each a frame whose script
// stops there and wires that screen. It also owns what every screen shares: the save
// store `sharedA`, the ad overlay `gameMc1` with the ad and push services, and the
// effect-sound operation `playsound`.

#include <memory>
#include <string>

#include "platform/core/ad_service.h"
#include "platform/core/clip.h"
#include "platform/core/timers.h"
#include "shell/shell_services.h"

namespace pv {

class NoticeBanner;

class AdMobExample : public Clip {
 public:
  AdMobExample(Engine& engine, const ClipClass& cls, ShellServices& services);

  // Plays the named effect once, while effect sounds are on.
  void playsound(const std::string& name);

  // Tap handlers of the title and its confirmation pop-up.
  void playfn();   // Continue
  void playfn1();  // New game in the pop-up
  void playfn2();  // New game on the title
  void Playgame2fun();
  // Continue: the saved flags back into the record.
  void sharedAfn();

  // Advertising (the schedule of banner and interstitials) and push.
  void bannerAd();
  void ad();
  void showInterstitialAd();
  void showAdTopLeft();
  void toggleAdVisibility();
  void setupOneSignal();
  void onFailedReceiveAd(AdEvent);
  void onReceiveAd(AdEvent);
  void onScreenPresented(AdEvent);
  void onScreenDismissed(AdEvent);
  void onLeaveApplication(AdEvent);

  // A line for the player in the notice banner over every screen (the save store's).
  void showNotice(const std::string& text);
  std::shared_ptr<NoticeBanner> notice() const { return notice_.lock(); }

  ShellServices& services() { return services_; }
  SaveStore& sharedA() { return services_.sharedA; }
  std::shared_ptr<Clip> gameMc() const { return child("gameMc"); }
  std::shared_ptr<Clip> mute() const { return child("mute"); }
  std::shared_ptr<Clip> gameMc1() const { return child("gameMc1"); }

  // Fields.
  bool pressed = false;       // the confirmation pop-up was opened on this title
  std::weak_ptr<Clip> sclip;  // the pop-up last opened
  bool adIsVisible = true;    // the ad visibility last asked for
  TimerId id = 0;             // the repeating interstitial timer
  std::string score;          // the end screen's score as text
  std::string GCM_PROJECT_NUMBER, ONESIGNAL_APP_ID;

 private:
  void introFrame();
  void titleFrame();
  void instructionsFrame();
  void playPageFrame();
  void endFrame();
  void removePopup();
  void wireTap(const std::string& child, const std::string& handler, void (AdMobExample::*fn)());
  bool adsSupported();
  void dispatchAdEvent(AdEvent e);

  ShellServices& services_;
  std::weak_ptr<NoticeBanner> notice_;
};

}  // namespace pv
