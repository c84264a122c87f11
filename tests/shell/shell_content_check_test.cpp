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

TEST(ShellContent, RootLabelsMustSitOnTheirFrames) {
  Library lib;
  lib.loadText(R"({"classes": {"Imgs": {}, "IntroMovie": {}, "game_41": {},
    "AdMobExample": {"frames": 30, "labels": {"start": 9, "inst": 16, "gamepage": 23, "cong": 30}}}})",
               "root.json");
  try {
    checkShellContent(lib);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "root.json:2: AdMobExample needs the label \"inst\" on frame 15");
  }
}

TEST(ShellContent, EverySoundTheGamePlaysMustExist) {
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
