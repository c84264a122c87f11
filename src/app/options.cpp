/*
 * Turns the command line into an Options value and holds the help text. parseOptions looks up each
 * argument in a table of plain flags, then in a table of options that take the next argument as
 * their value, and last checks the combinations that no single option can judge. A mistake leaves
 * as a UsageError from the spot that noticed it, so the caller gets a complete Options or none.
 * File and folder names are stored as given; nothing is opened here.
 */
#include "app/options.h"

#include <functional>
#include <vector>

#include "platform/core/checked_number.h"
#include "platform/core/echo.h"

namespace pv {
namespace {

// Leaves the parsing and the 1 to max check to checkedNumber; option is passed along so that the
// error can name it.
int positiveInt(const std::string& option, const std::string& v, int max) {
  try {
    return static_cast<int>(checkedNumber(v, NumberRange{1, double(max), true}, option));
  } catch (const std::invalid_argument& e) {
    // std::invalid_argument is a logic_error, so a handler for runtime errors would miss it;
    // rethrown like this, a bad number arrives as the same type as every other command-line
    // mistake.
    throw UsageError(e.what());
  }
}

}  // namespace

// Returns a string literal, which lives as long as the program and is not the caller's to free.
// Nothing ties the text to the tables in parseOptions, so a new option has to be added in both.
const char* usageText() {
  return R"(usage: plumvale [options]

Plays Plumvale in a window. With --headless it runs a script instead, without a
window or sound device, on a virtual clock (replays, bug reports, speed runs, tests).

options:
  --headless            run without a window; needs --script
  --script FILE         commands to run, one a line ('-' reads standard input as it comes);
                        in a window they play in real time, and the game closes at the end
  --trace FILE          write the trace, JSON lines, to FILE ('-': standard output)
  --dump-state          print the progress record as JSON when the run ends
  --save-dir DIR        keep the saved game in DIR instead of the per-user data folder
  --shots DIR           folder for shot files given without a folder
  --shot-scale N        shots at N times 800 x 480 (1 to 8)
  --mixdown FILE.wav    headless: render what the run played into a WAV file
  --fullscreen          start in full screen (F11 toggles)
  --record FILE         window runs: write what the player does, with its pauses, as a
                        script that --headless --script FILE plays back to the same trace
                        (a bug report); a continued game needs its save folder with it
  --frame-times FILE    window runs: write a line for each picture put on the screen: when
                        (ms), its drawing and its present (ms), the pixels sent; and a
                        "# still" line when a still screen has its pictures made
  --ads none|demo[:SETTINGS]
                        ad network: none (the desktop has none) or a local demo;
                        SETTINGS like load=1000,present=250,dismiss=3000,fail-every=3,fail-all
  --seed N              seed of the random numbers (headless runs use 1 unless set)
  --set NAME=VALUE      override a setting of content/settings.json
  --content DIR         content folder (default: the one installed with the program)
  --library DIR         clip library folder (default: <content>/library)
  --root CLASS          clip class shown as the root (default: AdMobExample)
  --help                show this text
  --version             show the version and the hash of the content

script commands:
  tap|press|move|release X Y     pointer at stage coordinates (800 x 480)
  tap|press|move|release PATH    pointer on an object: names joined by dots,
                                 @Class for a clip class, e.g. @Symbol126_212.obj
  drag PATH to PATH              press, move over, release
  leave                          the pointer leaves the stage
  wait MS                        let game time pass
  frames N                       let N frames pass (30 a second)
  shot FILE.png                  write a screenshot
  quit                           end as a player closing the program would
  key NAME                       a key pressed (F11: full screen, in a window)
  focus in|out                   the window got or lost the focus (out: the game saves)
  size W H                       the window's new size in pixels
  recorded version V content C seed N
                                 a recording's first line: the game it was made with
)";
}

// Needs argc of at least 1, since the program's name in argv[0] is skipped. A repeated option
// overwrites its earlier value, except that --set gathers different names.
Options parseOptions(int argc, const char* const* argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  using Handler = std::function<void(const std::string&)>;
  // The handlers and the flag pointers below refer to the local o, so neither table may outlive
  // this call.
  const std::map<std::string, Handler> withValue = {
      {"--script", [&](const std::string& v) { o.script = v; }},
      {"--trace", [&](const std::string& v) { o.trace = v; }},
      {"--save-dir", [&](const std::string& v) { o.saveDir = v; }},
      {"--shots", [&](const std::string& v) { o.shotsDir = v; }},
      {"--shot-scale",
       [&](const std::string& v) { o.shotScale = positiveInt("--shot-scale", v, 8); }},
      {"--mixdown", [&](const std::string& v) { o.mixdown = v; }},
      {"--record", [&](const std::string& v) { o.record = v; }},
      {"--frame-times", [&](const std::string& v) { o.frameTimes = v; }},
      {"--content", [&](const std::string& v) { o.contentDir = v; }},
      {"--library", [&](const std::string& v) { o.libraryDir = v; }},
      {"--root", [&](const std::string& v) { o.rootClass = v; }},
      {"--ads",
       [&](const std::string& v) {
         // "demo:load=1000,present=250,dismiss=3000,fail-every=3,fail-all" sets up the demo.
         const std::string kind = v.substr(0, v.find(':'));
         // Without a colon, find gives npos and kind is all of v. "demo:load=1000" has the kind
         // "demo" and passes; "none:x" has the kind "none" but differs from it, so settings for no
         // network are refused.
         if ((kind != "none" && kind != "demo") || (kind == "none" && v != "none"))
           throw UsageError("--ads expects none, demo or demo:SETTINGS, not " + echoed(v));
         o.ads = kind;
         // Skips the kind and its colon: "demo:load=1000" leaves "load=1000", and a bare "demo:"
         // leaves an empty string.
         if (v.size() > kind.size()) o.demoAds = v.substr(kind.size() + 1);
       }},
      {"--seed",
       [&](const std::string& v) {
         // The limit is the largest 32-bit int, which positiveInt can return. A window recording
         // draws its own seed from the same range, 1 to 2147483647.
         o.seed = static_cast<unsigned long>(positiveInt("--seed", v, 2147483647));
       }},
      {"--set",
       [&](const std::string& v) {
         // The first '=' splits, so a value may hold more of them: "a=b=c" sets a to "b=c". "a="
         // stores an empty value, while "=b" has no name and is refused.
         const auto eq = v.find('=');
         if (eq == std::string::npos || eq == 0)
           throw UsageError("--set expects NAME=VALUE, not " + echoed(v));
         o.settings[v.substr(0, eq)] = v.substr(eq + 1);
       }},
  };
  const std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                              {"--fullscreen", &o.fullscreen},
                                              {"--dump-state", &o.dumpState},
                                              {"--help", &o.help},
                                              {"--version", &o.version}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Names must match whole, so "--seed=5" is an unknown option; the value has to be an argument
    // of its own.
    if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto h = withValue.find(a);
    if (h == withValue.end()) throw UsageError("unknown option " + echoed(a));
    // The next argument is taken as it stands, even if it begins with a dash, which is what lets
    // "-" through for --script and --trace.
    if (i + 1 >= args.size()) throw UsageError(a + " expects a value");
    // An empty name would quietly mean the default: for --save-dir, the player's own
    // saved game.
    if (args[i + 1].empty()) throw UsageError(a + " expects a value, not an empty one");
    // Steps onto the value here, so the loop's own step then moves past it.
    h->second(args[++i]);
  }
  // Help and version skip the combination checks, so "--headless --help" works without a script;
  // an unknown option has already thrown by now.
  if (o.help || o.version) return o;
  // These checks wait until the loop is done, so the order of the options does not matter.
  if (o.headless && o.script.empty()) throw UsageError("--headless needs --script FILE");
  // A window run opens its script by name, so "-" would be taken for a file called that.
  if (!o.headless && o.script == "-")
    throw UsageError("--script - (standard input) runs only with --headless");
  if (!o.headless && !o.mixdown.empty()) throw UsageError("--mixdown runs only with --headless");
  if (o.headless && !o.frameTimes.empty())
    throw UsageError("--frame-times times the window's pictures, so not with --headless");
  if (!o.record.empty() && (o.headless || !o.script.empty()))
    throw UsageError("--record records a player in the window, so not with --headless or --script");
  return o;
}

}  // namespace pv
