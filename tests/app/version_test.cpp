// A run says which build and content it is: --version, the trace's first line and the
// last line of a failed run's report carry the same version and content hash.

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_process.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

std::string versionLine() {
  const ProcessResult r = runPlumvale({"--version"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out,
              MatchesRegex("plumvale version [0-9]+\\.[0-9]+\\.[0-9]+, content [0-9a-f]{16}\n"));
  return r.out.substr(std::string("plumvale ").size(), r.out.size() - 10);
}

TEST(RunVersion, TheTraceOpensWithIt) {
  const std::string dir = freshDir("version-trace");
  writeFile(dir + "/s.script", "wait 100\n");
  const ProcessResult r = runPlumvale(
      {"--headless", "--script", dir + "/s.script", "--save-dir", dir + "/save", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto first = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
  EXPECT_EQ(first["t"], 0);
  EXPECT_EQ(first["ev"], "version");
  EXPECT_EQ("version " + first["version"].get<std::string>() + ", content " +
                first["content"].get<std::string>(),
            versionLine());
}

TEST(RunVersion, AFailedRunEndsItsReportWithIt) {
  const std::string dir = freshDir("version-error");
  writeFile(dir + "/s.script", "wait 10\nfly 1 2\n");
  const ProcessResult r =
      runPlumvale({"--headless", "--script", dir + "/s.script", "--save-dir", dir + "/save"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("s.script:2: unknown command"));
  EXPECT_THAT(r.err, ::testing::EndsWith("plumvale: " + versionLine() + "\n"));

  // Content given with --content is the content the hash is of.
  const ProcessResult bad = runPlumvale({"--content", dir, "--version"});
  EXPECT_EQ(bad.exitCode, 0);
  EXPECT_THAT(bad.out, HasSubstr(", content "));
  EXPECT_NE(bad.out, "plumvale " + versionLine() + "\n");
}

}  // namespace
}  // namespace pv::testing
