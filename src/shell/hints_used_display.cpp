/*
 * On its first frame, writes the count of hints used, read through the root's save, into `line`;
 * outside a root the words stay untouched.
 */
#include "shell/hints_used_display.h"

#include <string>

#include "shell/admob_example.h"
#include "shell/clip_words.h"
#include "shell/root_of.h"
#include "state/hints_used.h"

namespace pv {

HintsUsedDisplay::HintsUsedDisplay(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    stop();
    AdMobExample* root = rootOf(parent());
    if (!root) return;
    replaceWords(child("line"), "Hints used: " + std::to_string(hintsUsed(root->sharedA())));
  });
}

}  // namespace pv
