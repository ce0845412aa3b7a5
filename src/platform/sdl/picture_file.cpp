/*
 * Draws a shape list with SDL's software renderer on an enlarged canvas in memory, averages the
 * canvas down to the wanted size and saves that as a PNG. No window is needed. Each step that
 * fails fills in `error`, and the surfaces and the renderer are released before returning.
 */
#include "platform/sdl/picture_file.h"

#include "platform/ui/draw_list.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pq {
namespace {

constexpr int kSupersample = 4;
// Limits the canvas to 2048 * 4 = 8192 pixels a side, which at 4 bytes a pixel is already 256 MiB.
constexpr int kLargestSize = 2048;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Adding a half before the cut rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool WritePicturePng(const DrawList& drawing, int size, const std::filesystem::path& png,
                     std::string* error) {
  if (size < 1 || size > kLargestSize) {
    SetError(error, "a picture is 1 to " + std::to_string(kLargestSize) + " pixels wide");
    return false;
  }
  const int big = size * kSupersample;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, big, big, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) {
    SetError(error, std::string("cannot make a picture: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
  if (!renderer) {
    SetError(error, std::string("cannot draw into a picture: ") + SDL_GetError());
    SDL_FreeSurface(canvas);
    return false;
  }
  // Clears to fully transparent, so samples that no shape touches have zero weight in the average
  // below.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(drawing.vertices.size());
  for (const DrawVertex& v : drawing.vertices) {
    SDL_Vertex out{};
    // Moves the unit box onto the canvas and turns y downwards. With `big` at 256, (-0.5, 0.5)
    // lands on (0, 0) and the centre (0, 0) on (128, 128).
    out.position.x = (v.position.x + 0.5f) * big;
    out.position.y = (0.5f - v.position.y) * big;
    out.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    vertices.push_back(out);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!vertices.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       drawing.indices.data(), static_cast<int>(drawing.indices.size()));
  // SDL may queue drawing; presenting carries it out, so the canvas holds the picture before its
  // pixels are read.
  SDL_RenderPresent(renderer);

  // Average each block of samples, weighting colour by coverage so edges do not darken.
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = small != nullptr;
  if (ok) {
    SDL_LockSurface(canvas);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        double r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSupersample; ++sy) {
          // Rows are stepped by `pitch`, in bytes, because a surface may pad them.
          auto* row = static_cast<const uint8_t*>(canvas->pixels) +
                      static_cast<size_t>(y * kSupersample + sy) * canvas->pitch;
          for (int sx = 0; sx < kSupersample; ++sx) {
            const uint8_t* p = row + static_cast<size_t>(x * kSupersample + sx) * 4;
            double alpha = p[3] / 255.0;
            r += p[0] * alpha;
            g += p[1] * alpha;
            b += p[2] * alpha;
            a += alpha;
          }
        }
        auto* out =
            static_cast<uint8_t*>(small->pixels) + static_cast<size_t>(y) * small->pitch + x * 4;
        double samples = kSupersample * kSupersample;
        // Dividing by the summed alpha gives back the plain colour. With 4 of 16 samples opaque
        // red, r is 1020 and a is 4: red stays 255, and alpha becomes 4 / 16 * 255, rounded to 64.
        out[0] = a > 0 ? static_cast<uint8_t>(r / a + 0.5) : 0;
        out[1] = a > 0 ? static_cast<uint8_t>(g / a + 0.5) : 0;
        out[2] = a > 0 ? static_cast<uint8_t>(b / a + 0.5) : 0;
        out[3] = static_cast<uint8_t>(a / samples * 255.0 + 0.5);
      }
    SDL_UnlockSurface(canvas);
    std::error_code ec;
    // An error here is not reported by itself; if the folder is still missing, the save below
    // fails and gives the message.
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    if (IMG_SavePNG(small, png.string().c_str()) != 0) {
      SetError(error, "cannot write " + png.string() + ": " + IMG_GetError());
      ok = false;
    }
  } else {
    SetError(error, std::string("cannot make a picture: ") + SDL_GetError());
  }
  if (small) SDL_FreeSurface(small);
  // The renderer draws into `canvas`, so it is destroyed before that surface.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(canvas);
  return ok;
}

}  // namespace pq
