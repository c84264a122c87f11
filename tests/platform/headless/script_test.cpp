// The headless runner as a user meets it: the command line, script faults with their
// line numbers, and a trace that is the same byte for byte on every run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "support/child_process.h"
#include "support/run_process.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kDemo = std::string(PLUMVALE_CONTENT_DIR) + "/demo";

// Each call asks freshDir for the same folder name, so two argument lists built here point at one
// save folder.
std::vector<std::string> demoArgs(const std::string& script) {
  return {"--headless", "--library",          kDemo, "--root", "DemoRoot", "--script", script,
          "--save-dir", freshDir("demo-save")};
}

TEST(ScriptLine, ParsesEveryCommand) {
  // The text from # on is dropped before the arguments are counted, so this line still has just
  // two.
  auto tap = parseScriptLine("tap 10 20.5  # a comment");
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->op, ScriptCommand::Op::Tap);
  EXPECT_EQ(*tap->x, 10);
  EXPECT_EQ(*tap->y, 20.5);
  auto byPath = parseScriptLine("press @Symbol126_212.obj");
  EXPECT_EQ(byPath->path, "@Symbol126_212.obj");
  auto drag = parseScriptLine("drag inventary.i46 to hits");
  EXPECT_EQ(drag->path, "inventary.i46");
  EXPECT_EQ(drag->toPath, "hits");
  EXPECT_EQ(parseScriptLine("wait 220000")->amount, 220000);
  EXPECT_EQ(parseScriptLine("key F11")->path, "F11");
  EXPECT_EQ(parseScriptLine("focus out")->path, "out");
  auto size = parseScriptLine("size 900 540");
  EXPECT_EQ(size->op, ScriptCommand::Op::Size);
  EXPECT_EQ(*size->x, 900);
  EXPECT_EQ(*size->y, 540);
  // Commands share a few fields: key and focus put their word in path, drag its target in toPath,
  // and recorded puts the version in path, the content in toPath and the seed in amount. What a
  // field means therefore depends on op.
  auto recorded = parseScriptLine("recorded version 1.2.3 content 0123456789abcdef seed 42");
  EXPECT_EQ(recorded->op, ScriptCommand::Op::Recorded);
  EXPECT_EQ(recorded->path, "1.2.3");
  EXPECT_EQ(recorded->toPath, "0123456789abcdef");
  EXPECT_EQ(recorded->amount, 42);
  // The stage point of a recorded pointer event comes back as the same double.
  EXPECT_EQ(*parseScriptLine("move 533.33333333333337 1")->x, 1600.0 / 3);
  // A line with no command gives an empty result and no error. A caller still has to count it, as
  // fault messages name the line in the file, blank and comment lines included.
  EXPECT_FALSE(parseScriptLine("   # only a comment"));
  EXPECT_FALSE(parseScriptLine(""));
}

TEST(ScriptLine, BadLinesSayWhatIsWrong) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"tapp 1 2", "unknown command \"tapp\""},
      {"tap 1", "tap expects: X Y, or an object path"},
      {"wait soon", "wait needs a whole number from 0 to 3600000, not \"soon\""},
      {"wait -5", "wait needs a whole number from 0 to 3600000, not \"-5\""},
      {"wait 9e18", "wait needs a whole number from 0 to 3600000, not \"9e18\""},
      {"wait 0x10", "wait needs a whole number from 0 to 3600000, not \"0x10\""},
      {"wait inf", "wait needs a whole number from 0 to 3600000, not \"inf\""},
      {"frames 1.5", "frames needs a whole number from 0 to 108000, not \"1.5\""},
      {"frames 4294967296", "frames needs a whole number from 0 to 108000, not \"4294967296\""},
      {"tap 1e300 5", "tap X needs a number from -100000 to 100000, not \"1e300\""},
      {"tapp\x01\x1b[2J 1", "unknown command \"tapp\\u0001\\u001b[2J\""},
      {"drag a b", "drag expects: PATH to PATH"},
      {"shot picture.jpg", "shot expects a file name ending in .png"},
      {"quit now", "quit expects: no arguments"},
      {"key", "key expects: NAME"},
      {"focus away", "focus expects: in or out"},
      {"size 0 540", "size W needs a whole number from 1 to 100000, not \"0\""},
      {"size 900", "size expects: W H"},
      {"recorded version 1.0.0 content abc seed 0",
       "recorded seed needs a whole number from 1 to 2147483647, not \"0\""},
      {"recorded 1.0.0 abc 7", "recorded expects: version V content C seed N"},
  };
  for (auto& [line, message] : cases) {
    try {
      parseScriptLine(line);
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(HeadlessRun, BadScriptLineStopsWithItsNumber) {
  const std::string dir = freshDir("badline");
  writeFile(dir + "/s.txt", "wait 10\n# fine\ntap nowhere\nwait 10\n");
  auto r = runPlumvale(demoArgs(dir + "/s.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("s.txt:3: no object at path \"nowhere\""));
}

TEST(HeadlessRun, CommandLineFaultsPrintUsageAndExitTwo) {
  // Exit code 2 is for a command line that cannot be used; faults in a script or in content give
  // 1. --record is refused beside --script with or without --headless. The first list spells out
  // its type because the loop cannot deduce one from bare braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus"},
        {"--headless"},
        {"--shot-scale", "0"},
        {"--set", "novalue"},
        {"--headless", "--script"},
        {"--record", "r.script", "--headless", "--script", "s"},
        {"--record", "r.script", "--script", "s"}}) {
    auto r = runPlumvale(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_THAT(r.err, HasSubstr("usage: plumvale")) << args[0];
  }
  auto help = runPlumvale({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.out, HasSubstr("--dump-state"));
  EXPECT_THAT(help.out, HasSubstr("drag PATH to PATH"));
}

TEST(HeadlessRun, SameScriptSameTraceByteForByte) {
  const std::string dir = freshDir("determinism");
  writeFile(dir + "/s.txt", "wait 500\ntap door\nframes 20\ntap lamp\nwait 1000\ntap lamp\nquit\n");
  auto args = demoArgs(dir + "/s.txt");
  // Both runs copy one argument list, so they differ only in the trace file. They also share a
  // save folder, which nothing here empties in between.
  auto first = args, second = args;
  first.insert(first.end(), {"--trace", dir + "/a.jsonl"});
  second.insert(second.end(), {"--trace", dir + "/b.jsonl"});
  ASSERT_EQ(runPlumvale(first).exitCode, 0);
  ASSERT_EQ(runPlumvale(second).exitCode, 0);
  const std::string a = readFile(dir + "/a.jsonl");
  // Two empty traces would be equal too, so the content is checked first: the first tap falls at
  // 500 ms, straight after the wait.
  EXPECT_THAT(a, HasSubstr("{\"t\":500,\"ev\":\"input\",\"op\":\"tap\""));
  EXPECT_THAT(a, HasSubstr("\"ev\":\"frame\",\"clip\":\"root\",\"frame\":2,\"label\":\"lit\""));
  EXPECT_EQ(a, readFile(dir + "/b.jsonl"));
}

TEST(HeadlessRun, ScriptFromStandardInputAndQuitEndsTheRun) {
  auto args = demoArgs("-");
  args.insert(args.end(), {"--trace", "-", "--dump-state"});
  auto r = runPlumvale(args, "tap lamp\nquit\ntap lamp\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"label\":\"lit\""));
  // The tap after quit never ran: the room is still lit.
  EXPECT_THAT(r.out, HasSubstr("{\"root\":{\"frame\":2,\"label\":\"lit\"}"));
}

TEST(HeadlessRun, WindowLinesOfARecordingReplayAsTheWindowHadThem) {
  // Headless, `focus out` saves as the window going to the background does; a key or a
  // new size changes nothing the game reads. On the title (frame 215) the save is open.
  const std::string dir = freshDir("window-lines");
  // Runs one script with the given lines put between reaching the title and the first tap, and
  // returns its trace. The save folder is asked for anew on each call, so that one run's save does
  // not carry over to the next.
  auto trace = [&](const std::string& lines) {
    writeFile(dir + "/s.txt", "frames 215\n" + lines + "tap Playgame1\nwait 100\n");
    const ProcessResult r = runPlumvale({"--headless", "--script", dir + "/s.txt", "--save-dir",
                                         freshDir("window-lines-save"), "--trace", "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  };
  const std::string plain = trace("");
  EXPECT_EQ(trace("key F11\nsize 900 540\nfocus in\n"), plain);
  const std::string saved = trace("focus out\n");
  // 215 frames at 30 a second are 7166.67 ms, cut to 7166. No time passes between focus out and
  // the tap, so the flush has the same time and stands directly before the press.
  EXPECT_THAT(saved, HasSubstr("{\"t\":7166,\"ev\":\"store\",\"op\":\"flush\"}\n{\"t\":7166,"
                               "\"ev\":\"input\",\"op\":\"press\""));
  EXPECT_THAT(plain, Not(HasSubstr("{\"t\":7166,\"ev\":\"store\",\"op\":\"flush\"}")));
}

TEST(HeadlessRun, FromStandardInputTheGameStartsBeforeTheFirstLine) {
  const std::string dir = freshDir("stdin-start");
  ChildProcess game({PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir", dir + "/save",
                     "--trace", dir + "/trace"},
                    {}, dir + "/out", true);
  // Nothing may be sent before this wait, or the frame could be the answer to a line. The child
  // writes its trace while the test runs, so the file is polled.
  EXPECT_TRUE(waitFor(10, [&] {
    return readFile(dir + "/trace").find("\"ev\":\"frame\"") != std::string::npos;
  })) << "nothing ran before the first line";
  game.send("quit\n");
  EXPECT_EQ(game.wait(10), 0) << readFile(dir + "/out");

  // A recording needs its file: on standard input the game has started already.
  const ProcessResult r =
      runPlumvale({"--headless", "--script", "-", "--save-dir", dir + "/save"},
                  "recorded version 1.0.0 content 0123456789abcdef seed 7\nwait 10\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("stdin:1: a recording replays from its file, not standard input"));
}

TEST(HeadlessRun, AnUnwritableRecordingIsSaidBeforeAnyWindow) {
  // The folder does not exist, so the file cannot be opened even by root, whom missing write
  // permission would not stop. The arguments are well formed, hence exit code 1 and not 2.
  const ProcessResult r = runPlumvale(
      {"--record", "/nonexistent/folder/game.script", "--save-dir", freshDir("record-unwritable")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err,
              HasSubstr("plumvale: /nonexistent/folder/game.script: cannot write the recording\n"));
}

TEST(HeadlessRun, BadContentStopsWithFileAndLine) {
  const std::string dir = freshDir("badcontent");
  writeFile(dir + "/lib.json", "{\"classes\": {\n\"DemoRoot\": {\"frames\": 0}}}");
  writeFile(dir + "/s.txt", "quit\n");
  auto r = runPlumvale({"--headless", "--library", dir, "--root", "DemoRoot", "--script",
                        dir + "/s.txt", "--save-dir", dir});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(
      r.err,
      HasSubstr(dir + "/lib.json:2: \"frames\" must be a whole number from 1 to 10000, not 0"));
}

}  // namespace
}  // namespace pv::testing
