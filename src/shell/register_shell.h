#pragma once
// Gives the clip classes of the application screens their behaviour.

namespace pv {

class Behaviours;
struct ShellServices;

void registerShell(Behaviours& behaviours, ShellServices& services);

}  // namespace pv
