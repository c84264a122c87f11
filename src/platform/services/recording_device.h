#pragma once
// The headless device: changes nothing, writes {"ev":"device","op":"..."} for every
// request (ops "keep_awake", "landscape", "stretch_to_fit", "no_focus_traversal").

#include "platform/core/device.h"
#include "platform/core/trace.h"

namespace pv {

inline void traceDeviceSetting(Trace& trace, DeviceSetting s) {
  trace.emit("device", {{"op", deviceSettingName(s)}});
}

class RecordingDevice : public Device {
 public:
  explicit RecordingDevice(Trace& trace) : trace_(trace) {}

 protected:
  void apply(DeviceSetting s) override { traceDeviceSetting(trace_, s); }

 private:
  Trace& trace_;
};

}  // namespace pv
