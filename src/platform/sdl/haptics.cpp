/*
 * Plays rumbles on SDL's first haptic device, which Open looks for once, at the first request
 * outside a headless run.
 */
#include "platform/sdl/haptics.h"

#include "platform/engine/runtime.h"

#include <SDL.h>

namespace pq {

Haptics::Haptics(Runtime& runtime) : _headless(runtime.Options().headless) {}

Haptics::~Haptics() {
  if (_device) SDL_HapticClose(static_cast<SDL_Haptic*>(_device));
  if (_opened) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Open() {
  if (_opened || _headless) return;
  // Set before the first step that can fail, so a machine without a usable motor is searched once
  // and not at each rumble.
  _opened = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  if (SDL_NumHaptics() < 1) return;
  SDL_Haptic* device = SDL_HapticOpen(0);
  if (!device) return;
  if (SDL_HapticRumbleSupported(device) != SDL_TRUE || SDL_HapticRumbleInit(device) != 0) {
    SDL_HapticClose(device);
    return;
  }
  _device = device;
}

void Haptics::Rumble(int milliseconds) {
  ++_requests;
  Open();
  if (_device && milliseconds > 0)
    SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_device), 1.0f,
                         static_cast<Uint32>(milliseconds));
}

}  // namespace pq
