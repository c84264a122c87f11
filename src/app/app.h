#pragma once
// main(): reads the command line, builds the engine and the game, and runs it in a
// window or headless.

namespace pv {

int runApp(int argc, const char* const* argv);

}  // namespace pv
