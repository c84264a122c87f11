// The outbound links in the real game: each button opens its own configured address
// and leaves the game where it was; the walkthrough opens what the title set; an
// address that is not a web address is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/game_settings.h"
#include "support/headless_game.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;

// Plays headless runs that tap link buttons and compares the trace's url events with the addresses
// expected. One loop over the button table builds the script, the --set arguments and the expected
// list together, so tap i belongs to expected[i]. The walkthrough tests go one page further and
// override that link's address on the command line.
struct StoreLink {
  const char* cls;
  const char* setting;
};
const StoreLink kStoreLinks[] = {
    {"Symbol108copy2_329", "Store_game1"}, {"Symbol127copy2_331", "Store_game2"},
    {"Symbol3copy7_333", "Store_game3"},   {"Symbol4copy5_335", "Store_game4"},
    {"Symbol99copy3_327", "Store_game5"},  {"Symbsaffsol1copy8_324", "Store_developer"},
};

// Keeps trace order and repeats, so comparing with a list also catches an address opened twice or
// out of turn.
std::vector<std::string> urlsOf(const TraceLog& trace) {
  std::vector<std::string> urls;
  for (const Json& e : trace.of("url")) urls.push_back(e["url"]);
  return urls;
}

TEST(OutboundLinks, EachStoreButtonOpensItsOwnAddress) {
  const Settings defaults = loadGameSettings(std::string(PLUMVALE_CONTENT_DIR) + "/settings.json");
  // The first pass leaves args empty and expects the file's addresses; the second gives each
  // setting a value naming both setting and button, so a button that reads the wrong setting shows
  // up.
  for (const bool overridden : {false, true}) {
    std::vector<std::string> args, expected;
    std::string script = kPastIntro;
    for (const StoreLink& link : kStoreLinks) {
      std::string url = defaults.get(link.setting);
      if (overridden) {
        url = std::string("https://links.example/") + link.setting + "?from=" + link.cls;
        args.insert(args.end(), {"--set", std::string(link.setting) + "=" + url});
      }
      expected.push_back(url);
      script += std::string("tap @") + link.cls + "\n";
    }
    const GameRun run = playHeadless(script + "wait 500\n", freshDir("links"), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(urlsOf(run.trace), expected) << (overridden ? "--set" : "settings file");
    // Each address right after its own tap, and the title stays as it was.
    for (size_t i = 0; i < expected.size(); ++i) {
      const long url = run.trace.find("url", {{"url", expected[i]}});
      // find returns the first match, so the addresses must differ for this to be the right tap;
      // at least 1 keeps url - 1 a valid index.
      ASSERT_GE(url, 1);
      EXPECT_EQ(run.trace[url - 1]["op"], "tap") << expected[i];
    }
    const long title = run.trace.find("frame", {{"clip", "root"}, {"label", "start"}});
    // Starting at title + 1 skips the title's own frame event, so an empty result means no tap
    // moved the root clip.
    EXPECT_TRUE(run.trace.of("frame", {{"clip", "root"}}, title + 1).empty());
    EXPECT_TRUE(run.trace.of("sound").empty());
    EXPECT_TRUE(run.trace.of("store", {{"op", "write"}}).empty());
    EXPECT_EQ(run.rootFrame(), 9);
    EXPECT_EQ(trueFlags(run.gamevar()), std::set<std::string>{});
  }
}

TEST(OutboundLinks, WalkthroughOpensTheAddressTheTitleSet) {
  // The address itself contains '=', so --set must split NAME=VALUE at the first one for it to
  // arrive whole.
  const std::string walk = "https://walk.example/watch?v=plumvale&t=0";
  const GameRun run = playHeadless(std::string(kPastIntro) + "tap Playgame1\ntap walkthrough\n",
                                   freshDir("walkthrough"), {"--set", "WalkThrough_url=" + walk});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(urlsOf(run.trace), std::vector<std::string>{walk});
  EXPECT_EQ(run.gamevar()["WalkThrough_url"], walk);
  EXPECT_EQ(run.rootFrame(), 15);
}

TEST(OutboundLinks, RefusesAnAddressThatIsNotAWebAddress) {
  // A refusal does not fail the run: it still exits with 0, reports on run.err and records no url
  // event.
  const GameRun run =
      playHeadless(std::string(kPastIntro) + "tap Playgame1\ntap walkthrough\n",
                   freshDir("walkthrough-js"), {"--set", "WalkThrough_url=javascript:alert(1)"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(urlsOf(run.trace).empty());
  EXPECT_THAT(run.err, HasSubstr("not opening \"javascript:alert(1)\""));
  EXPECT_EQ(run.rootFrame(), 15);
}

}  // namespace
}  // namespace pv::testing
