#pragma once
// The push-notification service as the game sees it. The game makes its three calls
// once, at the intro, in this order, ignores both answers and handles no push event.
// The backend lives in platform/services (RecordingPush: the desktop has no push service).

#include <string>

namespace pv {

class PushService {
 public:
  virtual ~PushService() = default;

  virtual bool supported() = 0;
  virtual bool notificationsAvailable() = 0;
  // Registers the device with the push application `appId` and the sender number of the
  // cloud-messaging project; the game always passes autoRegister true.
  virtual void init(const std::string& appId, const std::string& senderNumber,
                    bool autoRegister) = 0;
};

}  // namespace pv
