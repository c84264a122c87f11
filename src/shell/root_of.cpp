/*
 * Climbs the parent chain with a dynamic_cast at each step, so a null `object` skips the loop and
 * gives null.
 */
#include "shell/root_of.h"

#include "shell/admob_example.h"

namespace pv {

AdMobExample* rootOf(DisplayObject* object) {
  for (DisplayObject* o = object; o; o = o->parent())
    if (auto* root = dynamic_cast<AdMobExample*>(o)) return root;
  return nullptr;
}

}  // namespace pv
