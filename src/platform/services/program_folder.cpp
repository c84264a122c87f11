/*
 * Copies SDL's base path into a string and frees SDL's buffer.
 */
#include "platform/services/program_folder.h"

#include <SDL.h>

namespace pv {

std::string programFolder() {
  char* path = SDL_GetBasePath();
  if (!path) return {};
  std::string folder = path;
  SDL_free(path);
  return folder;
}

}  // namespace pv
