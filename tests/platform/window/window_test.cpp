// The game in a real window under Xvfb: a click made with xdotool reaches the title's
// New game button, the screen shows a picture, and closing ends the run cleanly with
// the store flushed.

#include <cairo.h>
#include <signal.h>

#include <cmath>
#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/run_process.h"
#include "support/virtual_display.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;

bool onPath(const std::string& tool) {
  return !capture("command -v " + tool + " 2>/dev/null").empty();
}

// How much the picture varies: 0 for a blank screen.
double pictureSpread(const std::string& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return -1;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  double sum = 0, sumSq = 0;
  long n = 0;
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const auto* px = data + y * stride + x * 4;
      const double v = (px[0] + px[1] + px[2]) / 3.0;
      sum += v;
      sumSq += v * v;
      ++n;
    }
  cairo_surface_destroy(s);
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, sumSq / n - mean * mean));
}

TEST(Window, ClickOnTheTitleReachesTheGameAndCloseFlushes) {
  for (const char* tool : {"Xvfb", "xdotool", "import"})
    ASSERT_TRUE(onPath(tool)) << tool << " is missing: scripts/install-deps installs it";

  const std::string dir = freshDir("window");
  const VirtualDisplay x(dir);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start: " << x.log();
  const std::string display = x.display();

  const std::string trace = dir + "/trace.jsonl";
  ChildProcess game(
      {PLUMVALE_BINARY, "--save-dir", dir + "/save", "--trace", trace},
      {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
      dir + "/game.log");
  // The intro lasts seven seconds of real time.
  ASSERT_TRUE(waitFor(30, [&] {
    return readFile(trace).find("\"label\":\"start\"") != std::string::npos;
  })) << readFile(dir + "/game.log");

  const std::string env = "DISPLAY=" + display + " ";
  const std::string wid = x.windowNamed("Plumvale", 5);
  ASSERT_FALSE(wid.empty()) << "no window named Plumvale on " << display;
  // New game sits at (191, 283) on the 800 x 480 stage; the window is 1200 x 720.
  capture(env + "xdotool mousemove --window " + wid + " 286 425 click 1");
  ASSERT_TRUE(
      waitFor(5, [&] { return readFile(trace).find("\"label\":\"inst\"") != std::string::npos; }));
  const std::string lines = readFile(trace);
  EXPECT_THAT(lines, HasSubstr("\"op\":\"press\""));
  EXPECT_THAT(lines, HasSubstr("\"target\":\"Playgame1\""));

  capture(env + "import -window root " + dir + "/screen.png");
  EXPECT_GT(pictureSpread(dir + "/screen.png"), 10.0) << "the screen is blank";

  game.signal(SIGTERM);  // as the desktop closing the window
  EXPECT_EQ(game.wait(10), 0) << readFile(dir + "/game.log");
  EXPECT_THAT(readFile(trace), HasSubstr("\"ev\":\"store\",\"op\":\"flush\""));
}

// Once the play screen holds still, the window makes the pictures of the view shown (its
// big art was painted straight as it came) before it sleeps, and its frame log says so.
TEST(Window, AStillPlayScreenHasItsPicturesMadeBeforeTheWindowSleeps) {
  const std::string dir = freshDir("window-still");
  const VirtualDisplay x(dir);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start: " << x.log();
  writeFile(dir + "/play.script",
            "frames 215\ntap Playgame1\nwait 100\ntap Playgame2\nwait 1500\nquit\n");
  const std::string frames = dir + "/frames.txt";
  ChildProcess game(
      {PLUMVALE_BINARY, "--save-dir", dir + "/save", "--script", dir + "/play.script",
       "--frame-times", frames},
      {{"DISPLAY", x.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
      dir + "/game.log");
  ASSERT_EQ(game.wait(60), 0) << readFile(dir + "/game.log");

  // Each still screen says what it made; the play page's big art got its pictures so.
  const std::string log = readFile(frames);
  int made = 0, stills = 0;
  for (size_t at = log.find("# still "); at != std::string::npos;
       at = log.find("# still ", at + 1)) {
    int n = 0;
    size_t spares = 0;
    ASSERT_EQ(
        std::sscanf(log.c_str() + at, "# still %*f shown_pictures=%d spares=%zu", &n, &spares), 2)
        << log.substr(at, 80);
    made += n;
    ++stills;
  }
  EXPECT_GT(stills, 0) << "no still screen had its pictures made:\n" << log;
  EXPECT_GT(made, 0) << log;
}

}  // namespace
}  // namespace pv::testing
