// The window's process environment: X's input method is given no compose table, unless
// the player chose one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/window/sdl_window.h"

namespace pv::testing {
namespace {

TEST(WindowEnvironment, NoComposeTableUnlessThePlayerChoseOne) {
  struct Case {
    const char* what;
    const char* before;  // nullptr: not set
    const char* after;
  };
  for (const Case& c :
       {Case{"not set", nullptr, "/dev/null"},
        Case{"the player's own", "/home/player/.XCompose", "/home/player/.XCompose"}}) {
    SCOPED_TRACE(c.what);
    if (c.before)
      ASSERT_EQ(setenv("XCOMPOSEFILE", c.before, 1), 0);
    else
      ASSERT_EQ(unsetenv("XCOMPOSEFILE"), 0);
    SdlWindow::prepareEnvironment();
    const char* now = std::getenv("XCOMPOSEFILE");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now), c.after);
  }
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
}  // namespace pv::testing
