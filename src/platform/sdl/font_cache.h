#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace pq {

class Runtime;

/// The interface fonts, opened on demand per style and pixel size (SDL_ttf).
class FontCache {
 public:
  /// Font files: the settings "font/path" and "font/boldPath", else DejaVu Sans from the
  /// system's font folder.
  explicit FontCache(const Runtime& runtime);
  FontCache(std::string regularPath, std::string boldPath);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font, or null when its file cannot be opened (see LastError; reported once).
  TTF_Font* Get(bool bold, int pixelSize);
  const std::string& LastError() const { return _lastError; }

 private:
  std::string _paths[2];
  bool _started = false;
  std::map<std::pair<bool, int>, TTF_Font*> _fonts;
  bool _failed[2] = {false, false};
  std::string _lastError;
};

}  // namespace pq
