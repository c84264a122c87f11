// Only http and https addresses reach a browser; everything else is refused with one
// line on the log, by both backends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/recording_browser.h"
#include "platform/services/sdl_browser.h"
#include "platform/services/web_address.h"

namespace pv::testing {
namespace {

// `url` is a std::string rather than a C string because one row holds a NUL byte. `refusal` is a
// fragment to look for in the log line, not the whole message.
struct UrlCase {
  const char* what;
  std::string url;
  const char* refusal;  // nullptr: opened
};

// Where an address breaks several rules, the row fixes which reason is given: a space before https
// counts as a space, not as a missing scheme, and the two bytes of C1 next line count as a control
// character, though they are not ASCII either. In the "nul" row the length 26 is 24 for the scheme
// and host, one for the slash and one for the NUL, which is thus the last byte. Port 65536 is one
// past the largest.
const UrlCase kUrls[] = {
    {"http", "http://plumvale.example/", nullptr},
    {"https", "https://apps.plumvale.example/details?id=com.odrel.cellarescape", nullptr},
    {"upper case scheme", "HTTPS://PLUMVALE.EXAMPLE/Walkthrough", nullptr},
    {"mixed case scheme", "HtTp://plumvale.example", nullptr},
    {"port and user", "https://guest@plumvale.example:8443/x#top", nullptr},
    {"javascript", "javascript:alert(1)", "the scheme is javascript:"},
    {"javascript in capitals", "JavaScript://plumvale.example/%0Aalert(1)",
     "the scheme is javascript:"},
    {"file", "file:///etc/passwd", "the scheme is file:"},
    {"ftp", "ftp://plumvale.example/game.zip", "the scheme is ftp:"},
    {"lookalike scheme", "https-evil://plumvale.example", "the scheme is https-evil:"},
    {"empty", "", "the address is empty"},
    {"no scheme", "plumvale.example/page", "has no scheme"},
    {"leading colon", "://plumvale.example", "has no scheme"},
    {"scheme after a space", " https://plumvale.example", "holds a space"},
    {"space", "https://a b", "holds a space"},
    {"newline", "https://plumvale.example/\nx", "holds a control character"},
    {"tab", "https://plumvale.example/\tx", "holds a control character"},
    {"nul", std::string("https://plumvale.example/\0x", 26), "holds a control character"},
    {"delete", "https://plumvale.example/\x7f", "holds a control character"},
    {"C1 next line", "https://plumvale.example/\xc2\x85", "holds a control character"},
    {"no host", "https:///path", "has no host"},
    {"no slashes", "https:plumvale.example", "has no host"},
    {"only a user", "https://guest@/", "has no host"},
    // Addresses that show the player one place and open another, or that browsers would
    // read in their own way.
    {"right to left override", "https://plumvale.example/\xe2\x80\xaegpj.exe", "not visible ASCII"},
    {"zero width space in the host", "https://plum\xe2\x80\x8bvale.example/", "not visible ASCII"},
    {"no break space", "https://plumvale.example/\xc2\xa0x", "not visible ASCII"},
    {"international host", "https://pl\xc3\xbcmvale.example/", "not visible ASCII"},
    {"punycode host", "https://xn--plmvale-n2a.example/", nullptr},
    {"unclosed IPv6 literal", "http://[", "is not a valid host name"},
    {"IPv6 literal", "http://[2001:db8::1]:8080/x", nullptr},
    {"IPv6 literal of letters", "http://[zz:zz]/", "is not a valid host name"},
    {"IPv4 host", "http://192.0.2.7/", nullptr},
    {"underscore in the host", "https://plum_vale.example/", "is not a valid host name"},
    {"empty label", "https://plumvale..example/", "is not a valid host name"},
    {"label ending in a minus", "https://plumvale-.example/", "is not a valid host name"},
    {"port of letters", "https://plumvale.example:http/", "is not a port number"},
    {"port too big", "https://plumvale.example:65536/", "is not a port number"},
    {"backslash", "https://plumvale.example\\@evil.example/", "user part holds"},
    {"backslash in the path", "https://plumvale.example/a\\b", "which a web address does not"},
    {"angle bracket", "https://plumvale.example/<script>", "which a web address does not"},
    {"second hash", "https://plumvale.example/#a#b", "which a web address does not"},
    {"percent without digits", "https://plumvale.example/100%", "without two hex digits"},
    {"percent escape", "https://plumvale.example/a%20b?q=1&r=%C3%BC#top", nullptr},
};

// Prints the row's name in place of the struct's raw bytes when a case fails.
void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.what;
}

class BrowserRefusals : public ::testing::TestWithParam<UrlCase> {};

// A row either opens and leaves one trace line and no log, or is refused and leaves one log line
// and no trace. The recording backend is checked first; its message then serves as the expected
// one for the SDL backend.
TEST_P(BrowserRefusals, OpensOnlyWebAddresses) {
  const UrlCase& c = GetParam();
  std::stringstream trace, log;
  Engine engine(&trace);
  RecordingBrowser browser(engine.trace(), log);
  browser.open(c.url);

  if (!c.refusal) {
    EXPECT_EQ(browser.opened(), std::vector<std::string>{c.url});
    EXPECT_EQ(log.str(), "");
    // The time is 0 because the engine has run no frames.
    EXPECT_EQ(trace.str(),
              "{\"t\":0,\"ev\":\"url\",\"url\":" + nlohmann::json(c.url).dump() + "}\n");
    // Rows that open end here, so the SDL backend below is only ever handed addresses that must be
    // refused.
    return;
  }
  EXPECT_TRUE(browser.opened().empty());
  EXPECT_EQ(trace.str(), "") << "a refused address is not traced";
  const std::string message = log.str();
  EXPECT_THAT(message, ::testing::StartsWith("plumvale: not opening \""));
  EXPECT_THAT(message, ::testing::HasSubstr(c.refusal));
  // On an empty message find() gives npos and size() - 1 wraps round to the same value, so the
  // one-line check below would pass; the test stops here instead.
  ASSERT_FALSE(message.empty());
  // The first newline has to be the last character, which rules out both a second line and a
  // missing line end.
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
  // The cast matters where char is signed: bytes of 0x80 and up would be negative there and be
  // counted as control characters. The newline that ends the line is let through.
  EXPECT_EQ(
      std::count_if(message.begin(), message.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != '\n'; }),
      0)
      << "control characters are escaped in the message";

  // The window's backend makes the same check before SDL sees the address.
  std::stringstream sdlTrace, sdlLog;
  // A second engine with its own streams, so that both the log and the trace can be compared
  // whole, without the first backend's output in them.
  Engine sdlEngine(&sdlTrace);
  SdlBrowser sdl(sdlEngine.trace(), sdlLog);
  sdl.open(c.url);
  EXPECT_EQ(sdlLog.str(), message);
  EXPECT_EQ(sdlTrace.str(), "");
}

// Test names may not hold spaces, so they become underscores. A new row's `what` must therefore be
// letters, digits and spaces, and differ from the others after the replacement.
INSTANTIATE_TEST_SUITE_P(Table, BrowserRefusals, ::testing::ValuesIn(kUrls), [](const auto& info) {
  std::string n = info.param.what;
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

TEST(WebAddress, TheRefusalNamesTheAddressEscaped) {
  std::stringstream log;
  // This address has a refused scheme as well as a newline; the control character is the reason
  // reported. In the message the quotes and the newline appear as backslash escapes, so the log
  // line stays whole.
  EXPECT_FALSE(mayOpenWebAddress("javascript:alert(\"x\")\n", log));
  EXPECT_EQ(log.str(),
            "plumvale: not opening \"javascript:alert(\\\"x\\\")\\n\": the address holds a control "
            "character\n");
}

}  // namespace
}  // namespace pv::testing
