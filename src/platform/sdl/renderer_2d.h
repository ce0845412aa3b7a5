#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/ads_overlay.h"
#include "platform/sdl/font_cache.h"
#include "platform/ui/affine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pq {

class Canvas;
class Runtime;
class Text;
struct UiNode;

/// Draws the runtime's current frame with an SDL renderer: bars and the camera's background,
/// the world pass (every active WorldRenderer of the long-lived and the open scene through
/// the main camera, with camera canvases sorted among them), then the overlay canvases.
/// Everything is coloured triangles through SDL_RenderGeometry; texts are textures kept
/// while they are shown.
class Renderer2D {
 public:
  /// `renderer` is not owned and must outlive this object.
  Renderer2D(SDL_Renderer* renderer, const Runtime& runtime);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  /// Draws into the renderer's target, which must be `runtime.screen` pixels large.
  void DrawFrame(Runtime& runtime);
  /// Draws the advertisement stand-in's overlay (when the runtime has the stand-in) over the
  /// frame drawn last, inside the game's letterboxed frame; call after `DrawFrame`. Returns
  /// what it drew, in the frame's pixels, and sets `origin` (when given) to the frame's
  /// top-left corner on screen, so the window can tell where a press lands on it.
  AdsOverlay DrawAdsOverlay(Runtime& runtime, Vec2* origin = nullptr);
  /// Text textures kept right now (tests watch the cache).
  size_t CachedTextCount() const { return _texts.size(); }

 private:
  struct TextKey {
    std::string text;
    int pixelSize;
    bool bold;
    int boxWidth;
    int boxHeight;
    int align;
    int minPixelSize;
    int lineSpacingPercent;
    bool operator<(const TextKey& o) const;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    long long lastUsed = 0;
  };

  void DrawCanvas(Canvas& canvas, Runtime& runtime);
  void DrawText(const Text& text, const UiNode& node, const Affine2D& toScreen, float canvasScale);
  const TextTexture* TextureFor(const TextKey& key);
  void AddTriangles(const DrawList& list, const Affine2D& toScreen);
  void AddQuad(SDL_Texture* texture, const Vec2 corners[4], Color color);
  void Flush();

  SDL_Renderer* _renderer;
  FontCache _fonts;
  std::map<TextKey, TextTexture> _texts;
  long long _frame = 0;
  bool _fontFaultReported = false;
  // The batch being gathered: triangles sharing one texture (or none).
  SDL_Texture* _batchTexture = nullptr;
  std::vector<float> _xy;
  std::vector<unsigned char> _colors;  // r, g, b, a per vertex
  std::vector<float> _uv;
  std::vector<int> _indices;
  DrawList _scratch;
};

}  // namespace pq
