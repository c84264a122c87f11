#pragma once
// Gives the play screen's clip classes their behaviour.

namespace pv {

class Behaviours;
void registerPlay(Behaviours& behaviours);

}  // namespace pv
