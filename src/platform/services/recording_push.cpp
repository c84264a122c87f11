/*
 * Each question's traced result and its returned value are separate literals, so a change to one
 * needs the same change in the other.
 */
#include "platform/services/recording_push.h"

namespace pv {

bool RecordingPush::supported() {
  trace_.emit("push", {{"op", "supported"}, {"result", false}});
  return false;
}

bool RecordingPush::notificationsAvailable() {
  trace_.emit("push", {{"op", "available"}, {"result", false}});
  return false;
}

void RecordingPush::init(const std::string& appId, const std::string& senderNumber,
                         bool autoRegister) {
  // A second init replaces the whole earlier registration.
  registration_ = Registration{appId, senderNumber, autoRegister};
  trace_.emit(
      "push",
      {{"op", "init"}, {"appId", appId}, {"sender", senderNumber}, {"autoRegister", autoRegister}});
}

}  // namespace pv
