// What the screens' scripts need from the content and the sound folder.

#include "shell/content_check.h"

#include <gtest/gtest.h>

#include "platform/core/library.h"

namespace pv {
namespace {

TEST(ShellContent, TheShippedContentPasses) {
  Library lib;
  lib.loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/library");
  EXPECT_NO_THROW(checkShellContent(lib));
}

// Only "inst" is misplaced, on 16 instead of 15. The 2 in the expected message is the line of
// AdMobExample, which follows the one line break in the JSON text.
TEST(ShellContent, RootLabelsMustSitOnTheirFrames) {
  Library lib;
  lib.loadText(R"({"classes": {"Imgs": {}, "IntroMovie": {}, "game_41": {},
    "AdMobExample": {"frames": 30, "labels": {"start": 9, "inst": 16, "gamepage": 23, "cong": 30}}}})",
               "root.json");
  try {
    checkShellContent(lib);
    // Without this a check that throws nothing would let the test pass.
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "root.json:2: AdMobExample needs the label \"inst\" on frame 15");
  }
}

// A notice banner of `frames` and `labels`, whose note places `line`, whose words are
// `words` (shapes).
std::string banner(const std::string& framesAndLabels, const std::string& line,
                   const std::string& words) {
  return R"({"classes": {
  "NoticeBanner": {)" +
         framesAndLabels + R"(, "layers": [{"keys": [
    {"at": 1, "place": {"class": "NoticeNote", "name": "note"}}]}]},
  "NoticeNote": {"children": [{"class": "NoticeLine", "name": ")" +
         line + R"("}]},
  "NoticeLine": {"shapes": [)" +
         words + R"(]}}})";
}

TEST(ShellContent, TheNoticeBannerNeedsItsLabelsAndItsWords) {
  // Sliding in takes frames 1 to 5, four steps, and sliding out 16 to 20, four again. With "leave"
  // on 18 only two steps are left, which is the case refused for its uneven slides.
  const std::string timeline = R"("frames": 20, "labels": {"shown": 5, "leave": 16})";
  const std::string text = R"({"text": "x", "box": [0, 0, 9, 9]})";
  struct Case {
    const char* what;
    std::string json;
    const char* error;  // empty: it passes
  };
  // The first case is sound and each later one spoils a single thing in it, so the message can be
  // pinned to that change.
  const std::vector<Case> cases = {
      {"as it should be", banner(timeline, "line", text), ""},
      {"no leave label", banner(R"("frames": 20, "labels": {"shown": 5})", "line", text),
       "notice.json:2: NoticeBanner needs the labels \"shown\" and \"leave\", in that order, "
       "before its last frame"},
      {"leaves on its last frame",
       banner(R"("frames": 20, "labels": {"shown": 5, "leave": 20})", "line", text),
       "notice.json:2: NoticeBanner needs the labels \"shown\" and \"leave\", in that order, "
       "before its last frame"},
      {"slides out faster than in",
       banner(R"("frames": 20, "labels": {"shown": 5, "leave": 18})", "line", text),
       "notice.json:2: NoticeBanner must slide out in as many frames as it slides in"},
      {"no clip named line", banner(timeline, "words", text),
       "notice.json:4: NoticeNote needs a clip named line"},
      {"two texts", banner(timeline, "line", text + ", " + text),
       "notice.json:5: NoticeLine must be one frame with one text shape"},
      {"no text", banner(timeline, "line", R"({"rect": [0, 0, 9, 9]})"),
       "notice.json:5: NoticeLine must be one frame with one text shape"},
  };
  for (const Case& c : cases) {
    Library lib;
    lib.loadText(c.json, "notice.json");
    try {
      // The banner check is called by itself because this JSON has no root clip or other screens.
      checkNoticeBanner(lib);
      // Reached only when nothing was thrown; a case that names an error then fails here, since
      // its text is not empty.
      EXPECT_STREQ("", c.error) << c.what;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
}

TEST(ShellContent, EverySoundTheGamePlaysMustExist) {
  // The full set is built from the game's own sound constants, so a sound added to them is covered
  // here too. Taking out one name is then the sole difference between the call that passes and the
  // one that throws.
  std::set<std::string> names(std::begin(kEffectSounds), std::end(kEffectSounds));
  names.insert(kMusic);
  EXPECT_NO_THROW(checkSounds(names, "sounds"));
  names.erase("knife");
  try {
    checkSounds(names, "sounds");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "sounds:0: no sound named knife");
  }
}

}  // namespace
}  // namespace pv
