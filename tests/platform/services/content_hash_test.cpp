// The content's hash tells apart any two content folders that would play differently:
// a byte changed, a file renamed, bytes moved from one file to the next, a file added.

#include "platform/services/content_hash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace pv::testing {
namespace {

namespace fs = std::filesystem;

// A small content folder: settings and two library files, one a folder down.
std::string makeFolder(const std::string& name) {
  // The loop over changes asks for the same name each time and relies on getting a folder without
  // the files of the case before: a three.json left by the rename would alter the later hashes by
  // itself.
  const std::string dir = freshDir(name);
  fs::create_directories(dir + "/library");
  writeFile(dir + "/settings.json", "{\"a\": 1}\n");
  writeFile(dir + "/library/one.json", "ab");
  // Left empty on purpose for the cases below: renaming it changes no content, only a name, and
  // "ab" followed by nothing reads the same end to end as "a" followed by "b".
  writeFile(dir + "/library/two.json", "");
  return dir;
}

// `apply` is given the folder's path and changes the files there in place.
struct Change {
  const char* what;
  std::function<void(const std::string&)> apply;
};

TEST(ContentHash, SameFilesSameHashAnyChangeAnother) {
  const std::string base = contentHash(makeFolder("hash-base"));
  // The two folders differ in their own name alone, so the hash must not depend on where the
  // content lies.
  EXPECT_EQ(base, contentHash(makeFolder("hash-again")));
  EXPECT_EQ(base.size(), 16u);
  EXPECT_THAT(base, ::testing::MatchesRegex("[0-9a-f]+"));

  const Change changes[] = {
      {"a byte changed",
       [](const std::string& d) { writeFile(d + "/settings.json", "{\"a\": 2}\n"); }},
      {"a file renamed",
       [](const std::string& d) {
         fs::rename(d + "/library/two.json", d + "/library/three.json");
       }},
      {"a byte moved to the next file",
       [](const std::string& d) {
         writeFile(d + "/library/one.json", "a");
         writeFile(d + "/library/two.json", "b");
       }},
      {"an empty file added", [](const std::string& d) { writeFile(d + "/library/z.json", ""); }},
  };
  for (const Change& c : changes) {
    const std::string dir = makeFolder("hash-changed");
    c.apply(dir);
    EXPECT_NE(contentHash(dir), base) << c.what;
  }
}

TEST(ContentHash, AnUnreadableFileIsNamed) {
  // Permission bits do not stop root from reading, so the error would not arise.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string dir = makeFolder("hash-unreadable");
  chmod((dir + "/library/one.json").c_str(), 0);
  try {
    contentHash(dir);
    // Reached only if contentHash returned without throwing.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("library/one.json: cannot read"));
  }
}

TEST(ContentHash, AMissingFolderIsNamed) {
  try {
    contentHash("/nonexistent/plumvale-content");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The path is expected just as it was passed in.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("/nonexistent/plumvale-content: cannot read"));
  }
}

}  // namespace
}  // namespace pv::testing
