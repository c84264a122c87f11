/*
 * Builds the services of one run, registers the behaviours that use them and takes it all apart at
 * the end. The constructor goes from settings and sounds through the platform services to the save
 * store, then loads and checks the content. start() must follow, as it puts the root clip on the
 * stage; until then flush() works but there is no screen to dump.
 */
#include "app/game_wiring.h"

#include <ostream>

#include "app/demo_behaviours.h"
#include "platform/core/engine.h"
#include "platform/sound/open_sound.h"
#include "platform/store/save_folder.h"
#include "platform/store/save_folder_claim.h"
#include "play/content_check.h"
#include "play/play_screen.h"
#include "play/register_play.h"
#include "rooms/level_check.h"
#include "rooms/register_rooms.h"
#include "shell/admob_example.h"
#include "shell/content_check.h"
#include "shell/register_shell.h"
#include "state/gamevar.h"
#include "state/level.h"

namespace pv {

std::string GameWiring::contentDir() const {
  return options_.contentDir.empty() ? std::string(PLUMVALE_CONTENT_DIR) : options_.contentDir;
}

GameWiring::GameWiring(const Options& options, Engine& engine, std::ostream& log)
    : options_(options), engine_(engine) {
  settings_ = loadGameSettings(contentDir() + "/settings.json");
  settings_.apply(options.settings);
  // A bad id is logged, not fatal, and switches off its own service only: ads by replacing the
  // option with "none", push through the flag in ShellServices.
  bool adsIdsOk = true, pushIdsOk = true;
  for (const SettingProblem& p : checkServiceIds(settings_)) {
    log << "plumvale: " << p.message << "; the " << (p.service == IdService::Ads ? "ad" : "push")
        << " service stays off\n";
    (p.service == IdService::Ads ? adsIdsOk : pushIdsOk) = false;
  }

  bank_ = SoundBank::load(contentDir() + "/sounds");
  checkSounds(bank_.names(), contentDir() + "/sounds");
  if (engine.headless()) {
    recording_ = std::make_unique<RecordingSound>(bank_.names(),
                                                  [&engine] { return engine.clock().nowMs(); });
    sound_ = std::make_unique<TracedSound>(*recording_, engine.trace());
  } else {
    // An empty slot until openSound() fills it, so the services below can be given sound_ before
    // the device is open.
    deviceSound_ = std::make_unique<SoundSlot>();
    sound_ = std::make_unique<TracedSound>(*deviceSound_, engine.trace());
  }

  DemoAdsConfig demo;
  try {
    demo = parseDemoAdsConfig(options.demoAds);
  } catch (const std::invalid_argument& e) {
    throw SettingsError(std::string("--ads demo: ") + e.what());
  }
  platform_ = makePlatformServices(engine, adsIdsOk ? options.ads : "none", demo, log);
  std::optional<std::string> saveDir;
  if (!options.saveDir.empty()) saveDir = options.saveDir;
  // Claimed before the store is made, so a refused claim ends the run with no store opened.
  claim_ = std::make_unique<SaveFolderClaim>(saveStoreOptions(saveDir).folder);
  notices_ = std::make_unique<ScreenNotices>(engine.trace());
  sharedA_ = std::make_unique<SaveStore>(makeSaveStore(saveDir, notices_.get()), &engine.trace());
  shell_ = std::make_unique<ShellServices>(ShellServices{*sound_, *platform_.ads, *platform_.push,
                                                         *platform_.browser, *platform_.device,
                                                         settings_, *sharedA_, pushIdsOk});

  Gamevar& gv = Gamevar::instance();
  gv.setTrace(&engine.trace());
  engine.setSteps(&gv);  // each player step is saved as one commit
  // Headless runs repeat exactly; a window draws its variant at random.
  if (options.seed || engine.headless())
    gv.seedRandom(static_cast<uint32_t>(options.seed.value_or(1)));

  loadContent();
}

// The root goes while the services its clips use are still there. Gamevar, shared by the whole
// process, and the engine outlive this object, so they must drop their pointers into it.
GameWiring::~GameWiring() {
  if (root_) root_->removeFromParent();
  Gamevar::instance().setStore(nullptr);
  Gamevar::instance().setTrace(nullptr);
  engine_.setSteps(nullptr);
}

void GameWiring::loadContent() {
  const std::string library =
      options_.libraryDir.empty() ? contentDir() + "/library" : options_.libraryDir;
  engine_.library().loadFolder(library);
  Level::install(contentDir() + "/level.json");
  if (!engine_.library().has(options_.rootClass))
    throw ContentError(library + ":0: no clip class named " + options_.rootClass + " for the root");
  checkShellContent(engine_.library());
  checkPlayContent(engine_.library());
  registerShell(engine_.behaviours(), *shell_);
  registerPlay(engine_.behaviours(), PlayServices{*sound_, *sharedA_});
  // A library without this clip class is accepted and skips the comparison with the level.
  if (engine_.library().has("game_41")) checkLevelAgainst(Level::current(), engine_.library());
  registerRooms(engine_.behaviours(), engine_.library(), library);
  if (options_.rootClass == kDemoRoot) addDemoBehaviours(engine_.behaviours());
}

void GameWiring::start() {
  root_ = engine_.create(options_.rootClass);
  root_->setTraceName("root");
  engine_.stage().addChild(root_);
  // The cast gives null when the root is another kind of clip, such as the demo's.
  notices_->showOn(std::dynamic_pointer_cast<AdMobExample>(root_));
}

void GameWiring::flush() {
  sharedA_->flush();
}

void GameWiring::openSound(std::ostream& log) {
  // Nothing to do headless, where no slot exists, or on a repeat call, when bank_ has already
  // given up its samples.
  if (!deviceSound_ || deviceSound_->filled()) return;
  deviceSound_->fill(pv::openSound(bank_, log));  // the mixer takes the samples over
}

// Before start() only "Gamevar" is present. After it, a root other than AdMobExample gives just
// its frame and label, and "play" appears only while the root's child gameMc is a PlayScreen.
nlohmann::ordered_json GameWiring::dumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  if (auto game = std::dynamic_pointer_cast<AdMobExample>(root_))
    state["root"] = game->dump();
  else if (root_)
    state["root"] = {{"frame", root_->currentFrame()}, {"label", root_->currentLabel()}};
  state["Gamevar"] = Gamevar::instance().dump();
  if (root_)
    if (auto play = std::dynamic_pointer_cast<PlayScreen>(root_->child("gameMc")))
      state["play"] = play->dump();
  return state;
}

}  // namespace pv
