// The installed game: `cmake --install` lays out a Debian desktop game (program, content,
// desktop entry, icons, AppStream metadata, man page) whose files pass the desktop's own
// checkers, and the tree runs from wherever it is copied, reading the content beside it.

#include <cairo.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace pv::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

ProcessResult tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/env"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv);
}

// The build installed once into a fresh folder, for every case.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = freshDir("install") + "/root";
    const ProcessResult r =
        tool({"cmake", "--install", PLUMVALE_BUILD_DIR, "--prefix", root_ + "/usr"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  static std::string path(const std::string& inside) { return root_ + "/usr/" + inside; }
  static std::string root_;
};
std::string Installed::root_;

TEST_F(Installed, HoldsADesktopGamesFiles) {
  for (const char* file :
       {"games/plumvale", "share/games/plumvale/settings.json",
        "share/games/plumvale/library/root.json", "share/applications/plumvale.desktop",
        "share/metainfo/org.plumvale.plumvale.metainfo.xml",
        "share/icons/hicolor/scalable/apps/plumvale.svg", "share/man/man6/plumvale.6"})
    EXPECT_TRUE(fs::is_regular_file(path(file))) << file;
  // Notes for the content's authors stay in the source tree.
  std::vector<std::string> notes;
  for (const auto& e : fs::recursive_directory_iterator(path("share/games/plumvale")))
    if (e.path().extension() == ".md") notes.push_back(e.path().string());
  EXPECT_THAT(notes, IsEmpty());

  // The man page is --help's.
  const std::string man = readFile(path("share/man/man6/plumvale.6"));
  EXPECT_THAT(man, HasSubstr(".TH PLUMVALE \"6\""));
  EXPECT_THAT(man, HasSubstr("\\-\\-save\\-dir"));
  EXPECT_THAT(man, HasSubstr("REPORTING BUGS"));
}

TEST_F(Installed, IconsAreSquareAtEverySizeAndTheScalableOneIsTheSamePicture) {
  for (const int size : {48, 64, 128, 256, 512}) {
    const std::string png = path("share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/plumvale.png");
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    EXPECT_EQ(cairo_image_surface_get_width(s), size) << png;
    EXPECT_EQ(cairo_image_surface_get_height(s), size) << png;
    cairo_surface_destroy(s);
  }
  // Drawn by another program (librsvg), the SVG is the 512 pixel picture.
  const std::string dir = freshDir("install-svg");
  const ProcessResult r = tool({"rsvg-convert", "-w", "512", "-h", "512", "-o", dir + "/svg.png",
                                path("share/icons/hicolor/scalable/apps/plumvale.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ProcessResult diff = tool({"compare", "-metric", "RMSE", dir + "/svg.png",
                                   path("share/icons/hicolor/512x512/apps/plumvale.png"), "null:"});
  // RMSE as "absolute (normalised)": under 3 % of full scale.
  const double normalised = std::stod(diff.err.substr(diff.err.find('(') + 1));
  EXPECT_LT(normalised, 0.03) << diff.err;
}

TEST_F(Installed, TheDesktopsCheckersAcceptTheEntryAndTheMetadata) {
  const ProcessResult desktop =
      tool({"desktop-file-validate", path("share/applications/plumvale.desktop")});
  EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
  EXPECT_EQ(desktop.out, "");
  const ProcessResult meta = tool({"appstreamcli", "validate", "--no-net", "--pedantic",
                                   path("share/metainfo/org.plumvale.plumvale.metainfo.xml")});
  EXPECT_EQ(meta.exitCode, 0) << meta.out << meta.err;
  EXPECT_THAT(readFile(path("share/applications/plumvale.desktop")),
              HasSubstr("Categories=Game;LogicGame;"));
}

TEST_F(Installed, ACopiedTreePlaysTheContentBesideIt) {
  const std::string copy = freshDir("install-copy") + "/elsewhere";
  fs::copy(path(""), copy, fs::copy_options::recursive);
  const std::string game = copy + "/games/plumvale";
  const std::string content = copy + "/share/games/plumvale";

  const ProcessResult built = runPlumvale({"--version"});
  // A comment in the copy's settings: the same game, other content bytes.
  writeFile(content + "/settings.json", readFile(content + "/settings.json") + "// copied\n");
  const ProcessResult copied = runProgram({game, "--version"});
  ASSERT_EQ(copied.exitCode, 0) << copied.err;
  EXPECT_THAT(copied.out, StartsWith("plumvale version "));
  EXPECT_NE(copied.out, built.out) << "the copy read the build tree's content";

  const std::string dir = freshDir("install-play");
  writeFile(dir + "/s.script", "frames 215\ntap Playgame1\nwait 100\ntap Playgame2\nwait 500\n");
  const ProcessResult played = runProgram({game, "--headless", "--script", dir + "/s.script",
                                           "--save-dir", dir + "/save", "--trace", "-"});
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_THAT(played.out, HasSubstr("\"clip\":\"play\""));

  // Without its content the copy says where it looked, and nothing else is tried.
  fs::remove_all(content);
  const ProcessResult lost =
      runProgram({game, "--headless", "--script", dir + "/s.script", "--save-dir", dir + "/save"});
  EXPECT_EQ(lost.exitCode, 1);
  EXPECT_EQ(lost.err, "plumvale: cannot find the game's content (looked in " +
                          fs::path(content).lexically_normal().string() +
                          "); --content DIR names it\n");
}

}  // namespace
}  // namespace pv::testing
