#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace pq {

class Runtime;

/// An image in memory, row by row from the top, one 0xRRGGBBAA value per pixel.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Color ColorAt(int x, int y) const;
  /// How many different pixel values it holds (1: a blank picture).
  size_t DistinctColors() const;
};

/// Draws the runtime's current frame at `runtime.screen` size without a window (SDL's
/// software renderer into a surface; no video driver is needed) and writes it as a PNG,
/// creating the folder. False with `error` set when it cannot be drawn or written. The
/// drawing resources are kept in the runtime, so later calls are quick.
bool RenderScreenshot(Runtime& runtime, const std::filesystem::path& png, std::string* error);
/// The same frame into memory.
bool RenderFrame(Runtime& runtime, PixelImage* out, std::string* error);
/// Reads a PNG (or any image SDL_image reads).
bool LoadImageFile(const std::filesystem::path& file, PixelImage* out, std::string* error);

}  // namespace pq
