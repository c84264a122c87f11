#pragma once
// The intro's push registration: both questions asked (their answers are not used), then
// the device registered with the push application (`setupOneSignal`), unless a malformed
// identifier was reported at start-up.

#include <string>

namespace pv {

class PushService;
class Settings;

class PushSignUp {
 public:
  PushSignUp(PushService& push, const Settings& settings, bool idsOk)
      : push_(push), settings_(settings), idsOk_(idsOk) {}

  void signUp();

 private:
  PushService& push_;
  const Settings& settings_;
  bool idsOk_;
  std::string GCM_PROJECT_NUMBER, ONESIGNAL_APP_ID;  // read at the intro
};

}  // namespace pv
