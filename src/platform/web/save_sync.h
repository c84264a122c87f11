#pragma once

namespace pv {

// The browser keeps the save folder in memory and copies it to IndexedDB when told; the
// store tells it after every committed write. Built only into the browser build.
void saveFolderChanged();

}  // namespace pv
