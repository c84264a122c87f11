#include "shell/push_sign_up.h"

#include <stdexcept>

#include "platform/core/push_service.h"
#include "platform/core/settings.h"
#include "shell/game_settings.h"

namespace pv {

void PushSignUp::signUp() {
  GCM_PROJECT_NUMBER = settings_.get(kGcmProjectNumber);
  ONESIGNAL_APP_ID = settings_.get(kOneSignalAppId);
  try {
    push_.supported();
    push_.notificationsAvailable();
    if (idsOk_) push_.init(ONESIGNAL_APP_ID, GCM_PROJECT_NUMBER, true);
  } catch (const std::exception&) {
    // The push service's faults are not the game's: it carries on without it.
  }
}

}  // namespace pv
