// The desktop's push service and device settings: what they answer and what they trace.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/platform_services.h"
#include "platform/services/recording_device.h"
#include "platform/services/recording_push.h"

namespace pv::testing {
namespace {

// Calls the desktop's push, device and browser services on an engine whose trace goes into a
// string stream, then compares the entire trace text. An extra, missing or reordered line
// therefore fails a test. No test advances the clock, so each line carries t 0.
TEST(RecordingPush, AnswersNoAndTracesTheThreeCalls) {
  std::stringstream out;
  Engine engine(&out);
  RecordingPush push(engine.trace());
  EXPECT_FALSE(push.supported());
  EXPECT_FALSE(push.notificationsAvailable());
  EXPECT_FALSE(push.registration().has_value());
  push.init("5b0e6d2c-8f3a-4c71-9e2d-7a41c3f09b6e", "418725093614", true);
  ASSERT_TRUE(push.registration().has_value());
  EXPECT_EQ(push.registration()->appId, "5b0e6d2c-8f3a-4c71-9e2d-7a41c3f09b6e");
  EXPECT_EQ(push.registration()->senderNumber, "418725093614");
  EXPECT_TRUE(push.registration()->autoRegister);
  // Three lines for three traced calls: the reads of registration() leave no mark in the trace.
  EXPECT_EQ(out.str(),
            "{\"t\":0,\"ev\":\"push\",\"op\":\"supported\",\"result\":false}\n"
            "{\"t\":0,\"ev\":\"push\",\"op\":\"available\",\"result\":false}\n"
            "{\"t\":0,\"ev\":\"push\",\"op\":\"init\",\"appId\":\"5b0e6d2c-8f3a-4c71-9e2d-"
            "7a41c3f09b6e\",\"sender\":\"418725093614\",\"autoRegister\":true}\n");
}

TEST(RecordingDevice, RemembersAndTracesEachRequest) {
  std::stringstream out;
  Engine engine(&out);
  RecordingDevice device(engine.trace());
  // Asking whether a setting was requested is not traced either; the expected text below holds the
  // four requests alone.
  EXPECT_FALSE(device.requested(DeviceSetting::StretchToFit));
  device.keepAwake();
  device.landscapeOnly();
  device.stretchToFit();
  // Checked after three other requests and before its own, so a device that answered yes for
  // everything after the first request would fail.
  EXPECT_FALSE(device.requested(DeviceSetting::NoFocusTraversal));
  device.noFocusTraversal();
  // Queries all four at the end, so a later request must not make the device forget an earlier
  // one.
  for (DeviceSetting s : {DeviceSetting::KeepAwake, DeviceSetting::LandscapeOnly,
                          DeviceSetting::StretchToFit, DeviceSetting::NoFocusTraversal})
    EXPECT_TRUE(device.requested(s)) << deviceSettingName(s);
  EXPECT_EQ(out.str(),
            "{\"t\":0,\"ev\":\"device\",\"op\":\"keep_awake\"}\n"
            "{\"t\":0,\"ev\":\"device\",\"op\":\"landscape\"}\n"
            "{\"t\":0,\"ev\":\"device\",\"op\":\"stretch_to_fit\"}\n"
            "{\"t\":0,\"ev\":\"device\",\"op\":\"no_focus_traversal\"}\n");
}

TEST(PlatformServices, AHeadlessRunGetsTheRecordingBackends) {
  std::stringstream out, log;
  Engine engine(&out);
  PlatformServices s = makePlatformServices(engine, "none", {}, log);
  s.browser->open("https://apps.plumvale.example/developer?id=Odrel+Games");
  // A refused address leaves no url line in the trace; it is reported in the separate log stream
  // with the reason.
  s.browser->open("file:///etc/passwd");
  s.device->stretchToFit();
  // Even a plain question about support is traced, for push and for ads, which accounts for the
  // last two expected lines.
  EXPECT_FALSE(s.push->supported());
  EXPECT_FALSE(s.ads->supported());
  EXPECT_EQ(out.str(),
            "{\"t\":0,\"ev\":\"url\",\"url\":\"https://apps.plumvale.example/developer?id=Odrel+"
            "Games\"}\n"
            "{\"t\":0,\"ev\":\"device\",\"op\":\"stretch_to_fit\"}\n"
            "{\"t\":0,\"ev\":\"push\",\"op\":\"supported\",\"result\":false}\n"
            "{\"t\":0,\"ev\":\"ad\",\"op\":\"supported\",\"result\":false}\n");
  EXPECT_EQ(log.str(),
            "plumvale: not opening \"file:///etc/passwd\": the scheme is file:; only http and "
            "https addresses are opened\n");
}

}  // namespace
}  // namespace pv::testing
