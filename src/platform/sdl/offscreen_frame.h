#pragma once

#include <memory>
#include <string>

#include "platform/engine/service.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace pq {

class Renderer2D;
class Runtime;

/// The windowless drawing target of screenshots: a surface of the screen's size with a
/// software renderer, kept for the runtime's life (rebuilt when the screen size changes).
class OffscreenFrame : public RuntimeService {
 public:
  explicit OffscreenFrame(Runtime& runtime) : _runtime(runtime) {}
  ~OffscreenFrame() override;

  /// Draws the current frame; the surface holds it until the next call. Null on failure.
  SDL_Surface* Draw(std::string* error);

 private:
  void Release();
  Runtime& _runtime;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<Renderer2D> _drawer;
};

}  // namespace pq
