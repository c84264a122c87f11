#include "rooms/waiting_classes.h"

namespace pv {

const std::vector<WaitingClass>& waitingClasses() {
  static const std::vector<WaitingClass> list = {
      // locks
      {"Symbol2copy48_73", "click lock"},
      {"Symbol30copy_75", "click lock"},
      {"Symbol118_78", "click lock"},
      {"Symbol8copy13_71", "click lock"},
      {"Symbol27_81", "four-lock set"},
      {"Symbol27copy_83", "four-lock set"},
      {"Symbol27copy2_84", "four-lock set"},
      {"Symbol27copy3_85", "four-lock set"},
      {"Symbol84_149", "animated lock"},
      {"Symbol92_223", "animated lock"},
      {"Symbol88_33", "animated lock"},
      // panel hotspots (the room objects that panels play when solved)
      {"Symbol189_243", "panel hotspot, opening animation"},
      {"Symbol16_135", "panel hotspot, opening animation"},
      {"Symbol17copy2_177", "panel hotspot, opening animation"},
      {"Symbol29_50", "panel hotspot"},
      {"Symbol30_143", "panel hotspot"},
      {"Symbol33_166", "panel hotspot"},
      {"Symbol38_293", "panel hotspot"},
      {"Symbol53_274", "panel hotspot"},
      {"Symbol75_210", "panel hotspot"},
      {"Symbol20_266", "panel hotspot"},
      {"Symbol51_13", "panel hotspot"},
      {"Symbol60_55", "panel hotspot"},
      {"Symbol57_234", "panel hotspot"},
      {"Symbol58_198", "panel hotspot"},
      {"Symbol65_18", "panel hotspot"},
      {"Symbol63_171", "nest"},
      {"Symbol5_298", "escape door"},
      // dial panels
      {"Symbol189copy_265", "dial panel"},
      {"Symbol29copy_66", "dial panel"},
      {"Symbol33copy_190", "dial panel"},
      {"Symbol30copy2_156", "dial panel"},
      {"Symbol38copy_315", "dial panel"},
      {"Symbol53copy_292", "dial panel"},
      {"Symbol75copy_229", "dial panel"},
      {"Symbol16copy_155", "dial panel"},
      {"Symbol51copy_316", "dial panel"},
      {"Symbol60copy_68", "dial panel"},
      // other panels and the eggs
      {"Symbol20copy2_291", "sequence panel"},
      {"Symbol17copy_192", "exit-only panel"},
      {"Symbol63copy_191", "nest panel"},
      {"Symbol196_172", "egg clip"},
      {"Symbol196copy2_175", "egg clip"},
      // token puzzles
      {"Symbol160_193", "select-and-move puzzle"},
      {"Symbol161_228", "slide puzzle"},
      {"Symbol162_264", "slide puzzle"},
      {"Symbol163_318", "swap puzzle"},
      {"Symbol164_320", "slide puzzle"},
  };
  return list;
}

}  // namespace pv
