/*
 * Opens SDL_ttf fonts the first time a style and pixel size is asked for and keeps them until the
 * cache is destroyed. The cache owns the fonts it returns, so callers must neither close them nor
 * use them after it is gone.
 */
#include "platform/sdl/font_cache.h"

#include <SDL_ttf.h>

#include "platform/engine/runtime.h"

namespace pq {
namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

FontCache::FontCache(const Runtime& runtime)
    : FontCache(runtime.settings.String("font/path", kRegularFont),
                runtime.settings.String("font/boldPath", kBoldFont)) {}

FontCache::FontCache(std::string regularPath, std::string boldPath)
    : _paths{std::move(regularPath), std::move(boldPath)} {
  // TTF_Init counts its callers, so every cache may start and stop it.
  _started = TTF_Init() == 0;
  if (!_started) _lastError = std::string("the font engine did not start: ") + TTF_GetError();
}

FontCache::~FontCache() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
  if (_started) TTF_Quit();
}

TTF_Font* FontCache::Get(bool bold, int pixelSize) {
  if (!_started || pixelSize < 1) return nullptr;
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
  int style = bold ? 1 : 0;
  // One failed open rules out the style for sizes not opened yet, which avoids a file access on
  // each request. Sizes opened earlier are still found above.
  if (_failed[style]) return nullptr;
  TTF_Font* font = TTF_OpenFont(_paths[style].c_str(), pixelSize);
  if (!font) {
    _failed[style] = true;
    _lastError = "cannot open the font " + _paths[style] + ": " + TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  _fonts[key] = font;
  return font;
}

}  // namespace pq
