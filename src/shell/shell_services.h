#pragma once
// What the root clip reaches outside the display tree: the platform's services, the
// per-build settings and the save store. The app builds them and hands them over.

namespace pv {

class AdService;
class Browser;
class Device;
class PushService;
class SaveStore;
class Settings;
class Sound;

struct ShellServices {
  Sound& sound;
  AdService& ads;
  PushService& push;
  Browser& browser;
  Device& device;
  const Settings& settings;
  SaveStore& sharedA;
  // A malformed push identifier keeps the push service from being initialised.
  bool pushIdsOk = true;
};

}  // namespace pv
