#pragma once
// Plays the real game as a child process: plumvale --headless with a script, a save
// folder of the test's own, the trace to a file and the state dumped at the end.

#include <set>
#include <string>
#include <vector>

#include "state/flag_table.h"
#include "support/run_process.h"
#include "support/trace_log.h"

namespace pv::testing {

// The intro lasts 210 frames; these reach the title with a few frames to spare.
inline constexpr const char* kPastIntro = "frames 215\n";

struct GameRun {
  int exitCode = -1;
  std::string out, err;
  TraceLog trace;
  Json dump;  // what --dump-state printed; null when nothing was

  const Json& gamevar() const { return dump.at("Gamevar"); }
  int rootFrame() const { return dump.at("root").at("frame").get<int>(); }
};

// Runs `script` against the saves in `saveDir` with `extra` arguments added.
inline GameRun playHeadless(const std::string& script, const std::string& saveDir,
                            const std::vector<std::string>& extra = {}) {
  static int runs = 0;
  const std::string dir = freshDir("run" + std::to_string(++runs));
  const std::string scriptFile = dir + "/script.txt", traceFile = dir + "/trace.jsonl";
  writeFile(scriptFile, script);
  std::vector<std::string> args = {"--headless", "--script", scriptFile, "--save-dir",
                                   saveDir,      "--trace",  traceFile,  "--dump-state"};
  args.insert(args.end(), extra.begin(), extra.end());
  ProcessResult r = runPlumvale(args);
  GameRun run;
  run.exitCode = r.exitCode;
  run.out = r.out;
  run.err = r.err;
  run.trace = TraceLog::parse(readFile(traceFile));
  // The dump is the last line of standard output.
  const std::string out = r.out.substr(0, r.out.find_last_not_of('\n') + 1);
  const std::string line = out.substr(out.rfind('\n') + 1);
  if (!line.empty() && line[0] == '{') run.dump = Json::parse(line);
  return run;
}

// The flags of a state dump that are true (the other fields of the record left out).
inline std::set<std::string> trueFlags(const Json& gamevar) {
  std::set<std::string> out;
  const FlagTable& table = FlagTable::get();
  for (size_t i = 0; i < table.size(); ++i)
    if (gamevar.at(table.name(i)).get<bool>()) out.insert(table.name(i));
  return out;
}

}  // namespace pv::testing
