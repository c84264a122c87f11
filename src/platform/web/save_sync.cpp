#include "platform/web/save_sync.h"

#include <emscripten.h>

// The page's script (web/page/pre.js) copies the folder out, one copy at a time; under
// node the files are real and there is nothing to copy.
EM_JS(void, plumvaleSaveFolderChanged, (), {
  if (Module.plumvaleSyncSaves) Module.plumvaleSyncSaves();
});

namespace pv {

void saveFolderChanged() {
  plumvaleSaveFolderChanged();
}

}  // namespace pv
