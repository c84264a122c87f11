#pragma once
// The device settings the intro asks for: keep the screen awake, landscape only, scale
// the content to fill the screen exactly (stretching it), and no keyboard focus
// traversal between controls. Backends live in platform/services: SdlDevice and
// RecordingDevice. Every backend remembers what was asked, so the window can read
// whether to stretch.

namespace pv {

enum class DeviceSetting { KeepAwake, LandscapeOnly, StretchToFit, NoFocusTraversal };

// The trace's name of a setting: {"ev":"device","op":...}.
inline const char* deviceSettingName(DeviceSetting s) {
  static const char* const names[] = {"keep_awake", "landscape", "stretch_to_fit",
                                      "no_focus_traversal"};
  return names[static_cast<int>(s)];
}

class Device {
 public:
  virtual ~Device() = default;

  void keepAwake() { request(DeviceSetting::KeepAwake); }
  void landscapeOnly() { request(DeviceSetting::LandscapeOnly); }
  void stretchToFit() { request(DeviceSetting::StretchToFit); }
  void noFocusTraversal() { request(DeviceSetting::NoFocusTraversal); }

  // Has the setting been asked for? The window reads StretchToFit to choose its scaling.
  bool requested(DeviceSetting s) const { return asked_[static_cast<int>(s)]; }

 protected:
  // Puts the setting into effect; called on every request, repeated ones too.
  virtual void apply(DeviceSetting s) = 0;

 private:
  void request(DeviceSetting s) {
    asked_[static_cast<int>(s)] = true;
    apply(s);
  }
  bool asked_[4] = {false, false, false, false};
};

}  // namespace pv
