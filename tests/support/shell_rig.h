#pragma once
// The game in the test's own process: the real content, the shell's and the play
// screen's behaviours, and the services the app would give them, except that the test
// holds them: the ad network is none, the demo (with any delays and failures) or one the
// test works by hand; the save store lives in memory; sound is recorded. The test drives
// it through the same input path as a player (script lines) and can look at any clip.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object_path.h"
#include "platform/headless/script_runner.h"
#include "platform/services/demo_ads.h"
#include "platform/services/forgiving_ads.h"
#include "platform/services/recording_browser.h"
#include "platform/services/recording_device.h"
#include "platform/services/recording_push.h"
#include "platform/services/tracing_ads.h"
#include "platform/services/unsupported_ads.h"
#include "platform/sound/recording_sound.h"
#include "platform/sound/sound_bank.h"
#include "platform/sound/traced_sound.h"
#include "platform/store/memory_key_value_store.h"
#include "play/content_check.h"
#include "play/play_screen.h"
#include "play/register_play.h"
#include "rooms/register_rooms.h"
#include "shell/admob_example.h"
#include "shell/game_settings.h"
#include "shell/register_shell.h"
#include "shell/shell_services.h"
#include "state/gamevar.h"
#include "state/save_store.h"
#include "support/headless_game.h"
#include "support/trace_log.h"

namespace pv::testing {

// An ad network worked by hand: supported, it takes every request (or refuses
// interstitials when told to) and delivers an event when the test says so.
class HandAds : public AdService {
 public:
  bool supported() override { return true; }
  bool init(const std::string&) override {
    if (failToStart) throw AdError("network down");
    return true;
  }
  void subscribe(AdHandler handler) override { handlers_.push_back(std::move(handler)); }
  bool setVisibility(bool) override { return true; }
  void showBanner(BannerSize, HAlign, VAlign) override {}
  void loadInterstitial(const std::string&, bool) override {
    if (refuseInterstitials) throw AdError("no fill");
  }

  void deliver(AdEvent e) {
    for (const AdHandler& h : handlers_) h(e);
  }
  bool refuseInterstitials = false;
  bool failToStart = false;

 private:
  std::vector<AdHandler> handlers_;
};

enum class RigAds { None, Demo, Hand };

// A play screen of the test's own: every library file but play.json is the real one,
// and `json` ({"classes": {...}}) defines game_41 and what it places; `behaviours` gives
// the test's classes their scripts.
struct TestPlayContent {
  std::string json;
  std::function<void(Behaviours&)> behaviours;
};

class ShellRig {
 public:
  static std::string content() { return PLUMVALE_CONTENT_DIR; }

  // `play` replaces play.json with a test play screen; `library` fills the clip library
  // in place of the real content (tests with small libraries of their own). The
  // settings and the sounds stay the real ones.
  explicit ShellRig(RigAds ads = RigAds::None, DemoAdsConfig demo = {},
                    const TestPlayContent* play = nullptr,
                    const std::function<void(Library&)>& library = nullptr)
      : settings_(loadGameSettings(content() + "/settings.json")),
        recording_(SoundBank::load(content() + "/sounds").names(),
                   [this] { return engine.clock().nowMs(); }),
        sound_(recording_, engine.trace()),
        ads_(std::make_unique<ForgivingAds>(
            std::make_unique<TracingAds>(makeAds(ads, demo), engine.trace()), errors)),
        push_(engine.trace()),
        browser_(engine.trace(), errors),
        device_(engine.trace()),
        sharedA_(takeMemory(), &engine.trace()),
        services_{sound_, *ads_, push_, browser_, device_, settings_, sharedA_, true} {
    Gamevar& gv = Gamevar::instance();
    gv.setTrace(&engine.trace());
    gv.setStore(nullptr);
    engine.setSteps(&gv);  // as the game is wired: a step is saved as one commit
    gv.stageIns.reset();
    gv.resets();
    gv.timeCount = 0;
    gv.seedRandom(1);
    if (library) {
      library(engine.library());
    } else if (play) {
      loadAllBut("play.json");
      engine.library().loadText(play->json, "test_play.json");
      engine.library().check();
    } else {
      engine.library().loadFolder(content() + "/library");
    }
    checkPlayContent(engine.library());
    registerShell(engine.behaviours(), services_);
    registerPlay(engine.behaviours(), PlayServices{sound_, sharedA_});
    // A test with a library of its own registers the room objects it needs itself.
    if (!library) registerRooms(engine.behaviours(), engine.library(), content() + "/library");
    if (play && play->behaviours) play->behaviours(engine.behaviours());
  }

  ~ShellRig() {
    if (root_) root_->removeFromParent();
    Gamevar& gv = Gamevar::instance();
    gv.setStore(nullptr);
    gv.setTrace(nullptr);
    engine.setSteps(nullptr);
    gv.stageIns.reset();
    gv.seedRandom(1);
  }

  ShellRig(const ShellRig&) = delete;
  ShellRig& operator=(const ShellRig&) = delete;

  // Makes the root clip and shows its first frame, as the app does.
  void start() {
    root_ = std::dynamic_pointer_cast<AdMobExample>(engine.create("AdMobExample"));
    root_->setTraceName("root");
    engine.stage().addChild(root_);
    engine.advanceBy(0);
  }

  // Runs script lines; "" when every line ran, else the runner's "rig:line: what".
  std::string run(const std::string& script) {
    ScriptRunner runner(engine, nullptr);
    std::istringstream in(script);
    return runner.run(in, "rig") ? "" : runner.error();
  }

  // A new game from the intro to the play page, started (its 10 ms start-up done).
  void toPlayPage() {
    start();
    expectRan(run(std::string(kPastIntro) + "tap Playgame1\ntap Playgame2\n"));
    playPageUs_ = engine.clock().nowUs();
    engine.advanceBy(20);
  }
  // A saved game with these flags true, continued to the play page (started).
  void continueToPlayPage(const std::vector<std::string>& flags) {
    memory().open(kStoreName);
    memory().write("saved", std::string("saved"));
    for (const std::string& f : flags) memory().write(f, true);
    start();
    expectRan(run(std::string(kPastIntro) + "tap continuebtn\ntap Playgame2\n"));
    playPageUs_ = engine.clock().nowUs();
    engine.advanceBy(20);
  }

  void wait(int64_t ms) { engine.advanceBy(ms); }
  // Moves the clock to `ms` after the play page was shown.
  void waitUntilPlayPagePlus(int64_t ms) { engine.advanceTo(playPageUs_ + ms * 1000); }
  // When the play page was shown, as the trace writes it.
  int64_t playPageMs() const { return playPageUs_ / 1000; }

  // A stage point where the pointer really reaches the object at `path`.
  Point pointOf(const std::string& path) {
    auto object = findPath(engine.stage(), path);
    if (!object) throw std::runtime_error("no object at " + path);
    auto p = pointOn(engine.input(), *object);
    if (!p) throw std::runtime_error(path + " is not reachable");
    return *p;
  }
  // A tap at a stage point, whatever is there.
  void tapAt(Point p) {
    engine.input().press(p);
    engine.input().release(p);
    engine.advanceBy(0);
  }

  AdMobExample& root() { return *root_; }
  PlayScreen& play() {
    auto p = std::dynamic_pointer_cast<PlayScreen>(root_->gameMc());
    if (!p) throw std::runtime_error("the play screen is not shown");
    return *p;
  }
  Clip& clip(const std::string& path) {
    auto c = std::dynamic_pointer_cast<Clip>(findPath(engine.stage(), path));
    if (!c) throw std::runtime_error("no clip at " + path);
    return *c;
  }
  HandAds& hand() { return *hand_; }
  // The save store's backend, to lay down a saved game before start().
  MemoryKeyValueStore& memory() { return *memory_; }
  SaveStore& sharedA() { return sharedA_; }
  const std::vector<PlayedSound>& played() const { return recording_.played(); }
  TraceLog trace() const { return TraceLog::parse(traceOut_.str()); }

  std::ostringstream errors;  // what the services said on their error stream

 private:
  static void expectRan(const std::string& error) {
    if (!error.empty()) throw std::runtime_error(error);
  }
  void loadAllBut(const std::string& skipped) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(content() + "/library"))
      if (e.path().extension() == ".json" && e.path().filename() != skipped)
        files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) engine.library().loadFile(f);
  }
  std::unique_ptr<AdService> makeAds(RigAds ads, const DemoAdsConfig& demo) {
    switch (ads) {
      case RigAds::Demo:
        return std::make_unique<DemoAds>(engine.timers(), engine.stage(), demo);
      case RigAds::Hand: {
        auto hand = std::make_unique<HandAds>();
        hand_ = hand.get();
        return hand;
      }
      case RigAds::None:
        break;
    }
    return std::make_unique<UnsupportedAds>();
  }
  std::unique_ptr<KeyValueStore> takeMemory() {
    auto memory = std::make_unique<MemoryKeyValueStore>();
    memory_ = memory.get();
    return memory;
  }

  std::ostringstream traceOut_;

 public:
  Engine engine{&traceOut_};

 private:
  HandAds* hand_ = nullptr;
  MemoryKeyValueStore* memory_ = nullptr;
  Settings settings_;
  RecordingSound recording_;
  TracedSound sound_;
  std::unique_ptr<AdService> ads_;
  RecordingPush push_;
  RecordingBrowser browser_;
  RecordingDevice device_;
  SaveStore sharedA_;
  ShellServices services_;
  std::shared_ptr<AdMobExample> root_;
  int64_t playPageUs_ = 0;
};

}  // namespace pv::testing
