#pragma once
// Behaviours of the demo scene (content/demo): a door that opens when tapped and a lamp
// that lights the room. They show the engine at work without the game, and are there
// only in a run whose root is the demo's.

namespace pv {

inline constexpr char kDemoRoot[] = "DemoRoot";

class Behaviours;
void addDemoBehaviours(Behaviours& behaviours);

}  // namespace pv
