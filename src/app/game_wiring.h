#pragma once
// Everything a run adds to the bare engine: the settings, the sounds, the platform
// services, the save store, the game's behaviours and content, and the root clip. It
// also ends a run the way a player closing the program does (the store flushed).

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/screen_notices.h"
#include "app/sound_slot.h"
#include "platform/core/settings.h"
#include "platform/render/renderer.h"
#include "platform/services/platform_services.h"
#include "platform/sound/recording_sound.h"
#include "platform/sound/sound_bank.h"
#include "platform/sound/traced_sound.h"
#include "platform/store/save_folder_claim.h"
#include "shell/game_settings.h"
#include "shell/shell_services.h"
#include "state/save_store.h"

namespace pv {

class Engine;
class Clip;

class GameWiring {
 public:
  // Reads the settings, the sounds and the content and builds the services. Throws
  // ContentError ("file:line: what"), SettingsError or RecipeError on bad input.
  GameWiring(const Options& options, Engine& engine, std::ostream& log);
  ~GameWiring();

  // Makes the root clip, puts it on the stage and starts it.
  void start();
  // The window: synthesises every sound for the device. Safe on another thread while the
  // event thread runs the game (the window's sound stays silent until openSound).
  void synthesiseSounds() { bank_.prepareDeviceSamples(); }
  // The window, on the event thread: opens the audio device with the sounds (synthesising
  // those synthesiseSounds has not made).
  void openSound(std::ostream& log);
  // The player closed the program, or the window went to the background: everything
  // written so far becomes durable.
  void flush();
  // Every flag and field, for --dump-state.
  nlohmann::ordered_json dumpState() const;

  Renderer& renderer() { return renderer_; }
  Device& device() { return *platform_.device; }
  // Headless runs: what was played, for --mixdown.
  const RecordingSound* recording() const { return recording_.get(); }
  const SoundBank& sounds() const { return bank_; }
  std::shared_ptr<Clip> root() const { return root_; }

 private:
  std::string contentDir() const;
  void loadContent();

  const Options& options_;
  Engine& engine_;
  Settings settings_;
  SoundBank bank_;
  std::unique_ptr<RecordingSound> recording_;
  std::unique_ptr<SoundSlot> deviceSound_;
  std::unique_ptr<TracedSound> sound_;
  PlatformServices platform_;
  std::unique_ptr<SaveFolderClaim> claim_;  // held until the store is closed
  std::unique_ptr<ScreenNotices> notices_;  // outlives the store that calls it
  std::unique_ptr<SaveStore> sharedA_;
  std::unique_ptr<ShellServices> shell_;
  Renderer renderer_;
  std::shared_ptr<Clip> root_;
};

}  // namespace pv
