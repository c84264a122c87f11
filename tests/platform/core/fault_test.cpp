// What the content check makes sure of, missing at run time: a child reached by name and
// a frame label gone to. A debug build stops there; a release build says it once in the
// trace and once on standard error, and the clip carries on as it was.

#include "platform/core/fault.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"

namespace pv::testing {
namespace {

class FaultTest : public ::testing::Test {
 protected:
  std::ostringstream trace;
  Engine engine{&trace};
  std::shared_ptr<Clip> box;

  void SetUp() override {
    engine.library().loadText(R"({"classes": {
  "Box": {"frames": 3, "labels": {"open": 2}, "children": [{"class": "Lid", "name": "lid"}]},
  "Lid": {}}})",
                              "box.json");
    engine.library().check();
    freshBox();
  }

  // A box on its last frame, and nothing traced yet.
  void freshBox() {
    if (box) box->removeFromParent();
    box = engine.create("Box");
    engine.stage().addChild(box);
    box->gotoAndStop(3);
    trace.str("");
  }
};

TEST_F(FaultTest, WhatIsThereIsFoundWithoutAWord) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(requiredChild(*box, "lid"), box->child("lid"));
  EXPECT_NE(requiredChild(*box, "lid"), nullptr);
  box->gotoAndStop("open");
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(trace.str().find("fault"), std::string::npos);
}

TEST_F(FaultTest, AMissingChildOrLabelIsReportedAndTheClipCarriesOn) {
  struct Case {
    const char* what;
    std::function<void(Clip& box)> act;
    const char* said;
  };
  const Case cases[] = {
      {"a child", [](Clip& box) { EXPECT_EQ(requiredChild(box, "handle"), nullptr); },
       R"(box.json:2: Box has no clip named "handle")"},
      {"a label to stop at", [](Clip& box) { box.gotoAndStop("shut"); },
       R"(box.json:2: Box has no frame label "shut")"},
      {"a label to play from", [](Clip& box) { box.gotoAndPlay("ajar"); },
       R"(box.json:2: Box has no frame label "ajar")"},
  };
  for (const Case& c : cases) {
    freshBox();
#ifdef NDEBUG
    ::testing::internal::CaptureStderr();
    c.act(*box);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("plumvale: fault: ") + c.said + "\n")
        << c.what;
    const nlohmann::json line = nlohmann::json::parse(trace.str());
    EXPECT_EQ(line["ev"], "fault") << c.what;
    EXPECT_EQ(line["what"], c.said) << c.what;
    EXPECT_EQ(box->currentFrame(), 3) << c.what << ": the clip stays where it was";
#else
    EXPECT_DEATH(c.act(*box), std::string("plumvale: fault: ") + c.said) << c.what;
#endif
  }
}

}  // namespace
}  // namespace pv::testing
