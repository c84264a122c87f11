#pragma once
// The desktop's push service: there is none. Both questions answer false, and init only
// remembers its arguments. Every call is written to the trace:
//   {"ev":"push","op":"supported","result":false}
//   {"ev":"push","op":"available","result":false}
//   {"ev":"push","op":"init","appId":"...","sender":"...","autoRegister":true}

#include <optional>
#include <string>

#include "platform/core/push_service.h"
#include "platform/core/trace.h"

namespace pv {

class RecordingPush : public PushService {
 public:
  struct Registration {
    std::string appId;
    std::string senderNumber;
    bool autoRegister = false;
  };

  explicit RecordingPush(Trace& trace) : trace_(trace) {}

  bool supported() override;
  bool notificationsAvailable() override;
  void init(const std::string& appId, const std::string& senderNumber, bool autoRegister) override;

  // The last init call, if any.
  const std::optional<Registration>& registration() const { return registration_; }

 private:
  Trace& trace_;
  std::optional<Registration> registration_;
};

}  // namespace pv
