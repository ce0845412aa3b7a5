/*
 * Renders the runtime's current frame into a memory surface, then saves it as a PNG or copies it
 * into a `PixelImage`; image files are read into the same form. `RenderFrame` and
 * `RenderScreenshot` both fetch the `OffscreenFrame` service, whose `Draw` returns a surface the
 * service still owns, so neither frees it. Surface, renderer and drawer persist between calls and
 * are rebuilt when the screen size changes. Failures come back as null or false, with a message if
 * the caller passed a string.
 */
#include "platform/sdl/screenshot.h"

#include "platform/engine/runtime.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/renderer_2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

namespace pq {
namespace {

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

bool CopyPixels(SDL_Surface* surface, PixelImage* out, std::string* error) {
  // Converting first gives one layout whatever the source format: red in the top byte, alpha in
  // the lowest, as `ColorAt` expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  if (!rgba) {
    SetError(error, std::string("cannot convert the picture: ") + SDL_GetError());
    return false;
  }
  out->width = rgba->w;
  out->height = rgba->h;
  out->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are `pitch` bytes apart, which can exceed four times the width, so each is copied
    // separately to leave padding out.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                  y * rgba->pitch);
    std::copy(row, row + rgba->w, out->pixels.begin() + static_cast<long>(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

// For example, 0xFF8000FF gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1. Coordinates
// are not range-checked.
Color PixelImage::ColorAt(int x, int y) const {
  uint32_t p = At(x, y);
  return {((p >> 24) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f,
          (p & 0xff) / 255.0f};
}

size_t PixelImage::DistinctColors() const {
  std::unordered_set<uint32_t> seen(pixels.begin(), pixels.end());
  return seen.size();
}

OffscreenFrame::~OffscreenFrame() { Release(); }

// Goes from user to used: the drawer needs the renderer alive, and the renderer draws into the
// surface. Nulling both pointers lets `Draw` build anew.
void OffscreenFrame::Release() {
  _drawer.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
  _renderer = nullptr;
  _surface = nullptr;
}

SDL_Surface* OffscreenFrame::Draw(std::string* error) {
  const Screen& screen = _runtime.screen;
  if (screen.width < 1 || screen.height < 1) {
    SetError(error, "the screen has no size");
    return nullptr;
  }
  if (_surface && (_surface->w != screen.width || _surface->h != screen.height)) Release();
  if (!_surface) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
      SetError(error, std::string("cannot make a picture: ") + SDL_GetError());
      return nullptr;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
      SetError(error, std::string("cannot draw into a picture: ") + SDL_GetError());
      // Keeping the surface would make the next call skip this setup and use a null drawer.
      Release();
      return nullptr;
    }
    _drawer = std::make_unique<Renderer2D>(_renderer, _runtime);
  }
  _drawer->DrawFrame(_runtime);
  _drawer->DrawAdsOverlay(_runtime);
  _drawer->Finish();
  SDL_RenderPresent(_renderer);
  // The frame is opaque, but the software renderer's blending lets the target's alpha slip
  // below 255 where soft edges overlap; a picture must not come out see-through there.
  SDL_LockSurface(_surface);
  for (int y = 0; y < _surface->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_surface->pixels) + y * _surface->pitch);
    // Alpha is the top byte in ARGB8888, so 0xF0102030 becomes 0xFF102030 with its colour
    // unchanged.
    for (int x = 0; x < _surface->w; ++x) row[x] |= 0xff000000u;
  }
  SDL_UnlockSurface(_surface);
  return _surface;
}

bool RenderFrame(Runtime& runtime, PixelImage* out, std::string* error) {
  SDL_Surface* surface = runtime.Service<OffscreenFrame>().Draw(error);
  return surface && CopyPixels(surface, out, error);
}

bool RenderScreenshot(Runtime& runtime, const std::filesystem::path& png, std::string* error) {
  SDL_Surface* surface = runtime.Service<OffscreenFrame>().Draw(error);
  if (!surface) return false;
  std::error_code ec;
  // A bare file name has no folder to create. The result in `ec` is not checked; an unusable
  // folder shows up as a failed save.
  if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
  if (IMG_SavePNG(surface, png.string().c_str()) != 0) {
    SetError(error, "cannot write " + png.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool LoadImageFile(const std::filesystem::path& file, PixelImage* out, std::string* error) {
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  if (!surface) {
    SetError(error, "cannot read " + file.string() + ": " + IMG_GetError());
    return false;
  }
  bool ok = CopyPixels(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace pq
