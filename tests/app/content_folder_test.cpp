// Where the game looks for its content: beside the program as installed (so a copied
// tree plays its own copy), the source tree's only for the build tree's program, and
// otherwise a clear error naming where it looked.

#include "app/content_folder.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace pv::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// root/usr/games/ beside root/usr/share/games/plumvale (with content or not), and a
// source tree's content in root/src/content.
struct Tree {
  std::string root, games, installed, build, source;
  explicit Tree(const std::string& name, bool installedContent)
      : root(freshDir(name)),
        games(root + "/usr/games/"),
        installed(root + "/usr/share/games/plumvale"),
        build(root + "/build/src/"),
        source(root + "/src/content") {
    for (const std::string& d : {games, installed, build, source}) fs::create_directories(d);
    writeFile(source + "/settings.json", "{}");
    if (installedContent) writeFile(installed + "/settings.json", "{}");
  }
  ContentPlaces from(const std::string& program) const {
    return {program, "../share/games/plumvale", build, source};
  }
};

TEST(ContentFolder, FoundWhereTheProgramIs) {
  const Tree tree("content-installed", true);
  EXPECT_EQ(fs::path(findContentFolder(tree.from(tree.games))), fs::path(tree.installed));

  // The whole tree moved elsewhere still finds its own copy.
  const std::string moved = freshDir("content-moved") + "/opt";
  fs::rename(tree.root + "/usr", moved);
  EXPECT_EQ(fs::path(findContentFolder(tree.from(moved + "/games/"))),
            fs::path(moved + "/share/games/plumvale"));
}

TEST(ContentFolder, TheBuildTreesProgramReadsTheSourceTree) {
  const Tree tree("content-build", false);
  EXPECT_EQ(fs::path(findContentFolder(tree.from(tree.build))), fs::path(tree.source));
  // Written another way, the same folder.
  EXPECT_EQ(fs::path(findContentFolder(tree.from(tree.root + "/build/./src/"))),
            fs::path(tree.source));
}

TEST(ContentFolder, AnInstalledProgramNeverFallsBackToTheSourceTree) {
  const Tree tree("content-missing", false);
  try {
    findContentFolder(tree.from(tree.games));
    FAIL() << "content found where there is none";
  } catch (const ContentNotFound& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot find the game's content (looked in " +
                                    fs::path(tree.installed).lexically_normal().string() + ")"));
    EXPECT_THAT(e.what(), HasSubstr("--content DIR"));
  }
}

TEST(ContentFolder, NoProgramFolderIsSaid) {
  const Tree tree("content-unknown", true);
  EXPECT_THROW(
      {
        try {
          findContentFolder(tree.from(""));
        } catch (const ContentNotFound& e) {
          EXPECT_THAT(e.what(), HasSubstr("the program's own folder is not known"));
          throw;
        }
      },
      ContentNotFound);
}

}  // namespace
}  // namespace pv::testing
