#pragma once
// Gives the play screen's clip classes their behaviour; the play screen gets the services.

namespace pv {

class Behaviours;
struct PlayServices;
void registerPlay(Behaviours& behaviours, const PlayServices& services);

}  // namespace pv
