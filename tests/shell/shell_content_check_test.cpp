// What the screens' scripts need from the content and the sound folder.

#include "shell/content_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/library.h"

namespace pv {
namespace {

// The shipped library passes checkShellContent unchanged, and the later tests lean on that. They
// break one thing in a copy or in a small text of their own, so the error they catch comes from
// that one change. An exception here means that the content on disk lacks something the scripts
// need.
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
    // Reached when nothing was thrown; without it a check that accepts the wrong frame would pass
    // the test in silence.
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "root.json:2: AdMobExample needs the label \"inst\" on frame 15");
  }
}

// The shipped library with `from` replaced by `to` (every time) in one of its files.
void loadChanged(Library& lib, const std::string& file, const std::string& from,
                 const std::string& to) {
  // The trailing slash matters, since the file name is appended to this string as it is.
  const std::string folder = std::string(PLUMVALE_CONTENT_DIR) + "/library/";
  std::vector<std::string> others;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".json" && e.path().filename() != file)
      others.push_back(e.path().string());
  // A directory is listed in no set order, so sorting makes the files load in the same order on
  // every run and machine.
  std::sort(others.begin(), others.end());
  for (const std::string& f : others) lib.loadFile(f);
  std::ifstream in(folder + file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t changed = 0;
  // The search goes on after the inserted text, so a `to` that contains `from` cannot be matched
  // again and loop for ever, as replacing "a" by "aa" would from the same spot.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++changed;
  }
  // A case whose text is no longer in the file would test nothing, so it fails here. A file that
  // cannot be opened reads as empty and ends here too. The assertion leaves this function but not
  // the caller, which goes on with a library that lacks the file.
  ASSERT_GT(changed, 0u) << file << " has no " << from;
  lib.loadText(text, file);
  // The caller has no try around this call, so an exception here fails the test. A change must
  // therefore leave the library sound by its own check and break just what checkShellContent looks
  // for.
  lib.check();
}

TEST(ShellContent, EveryChildTheScriptsReachIsPlacedOnTheFramesTheyRun) {
  struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    const char* error;  // after "file:line: "
  };
  // Most rows rename a placed clip. The second moves PlayButton's key from frame 15 to 16, so the
  // clip exists but is not there yet when frame 15, where inst must sit, is reached.
  const Case cases[] = {
      {"the title's Continue", "root.json", R"("class": "ContinueButton", "name": "continuebtn")",
       R"("class": "ContinueButton", "name": "continue")",
       "AdMobExample needs a clip named continuebtn on frame 9"},
      {"the instructions' Play gone before its frame", "root.json",
       R"({"at": 15, "place": {"class": "PlayButton")",
       R"({"at": 16, "place": {"class": "PlayButton")",
       "AdMobExample needs a clip named Playgame2 on frame 15"},
      {"the ad overlay", "root.json", R"("class": "AdOverlay", "name": "gameMc1")",
       R"("class": "AdOverlay", "name": "overlay")",
       "AdMobExample needs a clip named gameMc1 on frame 23"},
      {"the pop-up's Continue", "title.json",
       R"("class": "PopupContinueButton", "name": "continuebtn")",
       R"("class": "PopupContinueButton", "name": "continuebutton")",
       "Imgs needs a clip named continuebtn on frame 1"},
      {"the hand of tap to continue", "instructions.json",
       R"("class": "TapToContinueHand", "name": "con")",
       R"("class": "TapToContinueHand", "name": "hand")",
       "TapToContinue needs a clip named con on frame 102"},
      {"a digit of the score", "end.json", R"("class": "Digit", "name": "L3")",
       R"("class": "Digit", "name": "L03")", "ScoreDisplay needs a clip named L3 on frame 1"},
  };
  for (const Case& c : cases) {
    // A new library for each case keeps one change from reaching the next.
    Library lib;
    loadChanged(lib, c.file, c.from, c.to);
    try {
      checkShellContent(lib);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": passed";
    } catch (const ContentError& e) {
      // The file and line are left open because the shipped files' line numbers move with every
      // edit. The whole message must match, and c.error is read as a regular expression, so its
      // text has to stay free of special characters.
      EXPECT_THAT(e.what(), ::testing::MatchesRegex(".*\\.json:[0-9]+: " + std::string(c.error)))
          << c.what;
    }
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
  // "shown" is four frames after frame 1 and "leave" four frames before frame 20, so the slides
  // are equally long. With "leave" on 18 only two frames are left, and the banner is refused.
  const std::string timeline = R"("frames": 20, "labels": {"shown": 5, "leave": 16})";
  const std::string text = R"({"text": "x", "box": [0, 0, 9, 9]})";
  struct Case {
    const char* what;
    std::string json;
    const char* error;  // empty: it passes
  };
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
      checkNoticeBanner(lib);
      // Reached when nothing was thrown, so a case that expects an error fails here against the
      // empty string. A throw in the passing case fails below in the same way.
      EXPECT_STREQ("", c.error) << c.what;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
}

TEST(ShellContent, EverySoundTheGamePlaysMustExist) {
  std::set<std::string> names(std::begin(kEffectSounds), std::end(kEffectSounds));
  names.insert(kMusic);
  EXPECT_NO_THROW(checkSounds(names, "sounds"));
  // One name is taken out of a complete set, so the message can name nothing else. The folder's
  // name given to checkSounds comes back in it, with 0 for the line.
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
