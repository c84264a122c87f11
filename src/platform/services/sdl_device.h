#pragma once
// The device settings on SDL. Each request is also traced as the headless device does.
//   keep awake      the screen saver is switched off (SDL also asks the system to keep
//                   the display on while the window is open)
//   landscape       the orientation hint; it counts where the window is made afterwards
//                   and on devices that turn, and changes nothing on a desktop
//   stretch to fit  nothing here: the window reads requested(StretchToFit) and scales the
//                   800 x 480 picture to its whole size, proportions or not
//   no focus traversal  nothing to do: our controls take pointer input only and the
//                   window has no tab order between them

#include "platform/core/device.h"
#include "platform/core/trace.h"

namespace pv {

class SdlDevice : public Device {
 public:
  explicit SdlDevice(Trace& trace) : trace_(trace) {}

 protected:
  void apply(DeviceSetting s) override;

 private:
  Trace& trace_;
};

}  // namespace pv
