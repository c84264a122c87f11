// A frame script the timeline can never reach, or a second one for the same frame, is a
// content error that names the class and the frame.

#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

class FrameScriptTest : public EngineFixture {
 protected:
  void SetUp() override { load(R"({ "Door": { "frames": 16 } })"); }

  std::string errorOf(const std::function<void(Clip&)>& addScripts) {
    auto door = engine.create("Door");
    try {
      addScripts(*door);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FrameScriptTest, ScriptsOutsideTheFramesOrTwiceOnAFrameAreErrors) {
  struct Case {
    const char* what;
    std::function<void(Clip&)> add;
    const char* error;
  };
  const auto none = [] {};
  const Case cases[] = {
      {"after the last frame", [&](Clip& c) { c.addFrameScript(17, none); },
       "test.json:1: clip class Door has no frame 17 for a frame script (it has 16 frames)"},
      {"frame 0 (a label that is missing)", [&](Clip& c) { c.addFrameScript(0, none); },
       "test.json:1: clip class Door has no frame 0 for a frame script (it has 16 frames)"},
      {"twice on frame 2",
       [&](Clip& c) {
         c.addFrameScript(2, none);
         c.addFrameScript(2, none);
       },
       "test.json:1: clip class Door gets a second script for frame 2"},
      {"first and last frame",
       [&](Clip& c) {
         c.addFrameScript(1, none);
         c.addFrameScript(16, none);
       },
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.add), c.error) << c.what;
}

}  // namespace
}  // namespace pv::testing
