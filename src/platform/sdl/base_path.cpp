#include "platform/sdl/base_path.h"

#include <SDL.h>

namespace pq {

std::filesystem::path ExecutableDir() {
  // SDL_GetBasePath needs no SDL_Init and knows every platform SDL runs on.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

}  // namespace pq
