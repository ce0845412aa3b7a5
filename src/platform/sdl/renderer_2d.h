#pragma once

#include "platform/sdk/ads_overlay.h"
#include "platform/sdl/font_cache.h"
#include "platform/ui/affine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
/// Everything is coloured triangles through SDL_RenderGeometry, each shape's outline faded
/// over about a pixel so edges look smooth; texts are textures kept while they are shown.
///
/// A frame is gathered first (`DrawFrame`, `DrawAdsOverlay`) and drawn by `Finish`, which can
/// skip a frame that would draw the very picture it drew last.
class Renderer2D {
 public:
  /// `renderer` is not owned and must outlive this object.
  Renderer2D(SDL_Renderer* renderer, const Runtime& runtime);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  /// Gathers the frame for the renderer's target, which must be `runtime.screen` pixels
  /// large; `Finish` draws it.
  void DrawFrame(Runtime& runtime);
  /// Draws the advertisement stand-in's overlay (when the runtime has the stand-in) over the
  /// frame drawn last, inside the game's letterboxed frame; call after `DrawFrame`. Returns
  /// what it drew, in the frame's pixels, and sets `origin` (when given) to the frame's
  /// top-left corner on screen, so the window can tell where a press lands on it.
  AdsOverlay DrawAdsOverlay(Runtime& runtime, Vec2* origin = nullptr);
  /// Gathers triangles in the target's pixels (tests, tools), without clipping.
  void DrawShapes(const DrawList& list);
  /// Draws what was gathered since the last call. With `skipUnchanged` a frame identical to
  /// the one drawn last is not drawn again (the target still holds it); returns whether it
  /// drew.
  bool Finish(bool skipUnchanged = false);
  /// Frames `Finish` drew (skipped ones not counted).
  long long FramesDrawn() const { return _framesDrawn; }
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
    uint64_t serial = 0;  // tells textures apart in a frame's fingerprint
  };
  /// A run of the frame's triangles drawn in one call.
  struct Batch {
    SDL_Texture* texture = nullptr;
    uint64_t textureSerial = 0;
    bool clipped = false;
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };

  void DrawCanvas(Canvas& canvas, Runtime& runtime);
  void DrawText(const Text& text, const UiNode& node, const Affine2D& toScreen, float canvasScale);
  const TextTexture* TextureFor(const TextKey& key);
  void AddTriangles(const DrawList& list, const Affine2D& toScreen);
  void AddQuad(const TextTexture& texture, const Vec2 corners[4], Color color);
  void Flush();
  uint64_t Fingerprint() const;

  SDL_Renderer* _renderer;
  FontCache _fonts;
  std::map<TextKey, TextTexture> _texts;
  long long _frame = 0;
  bool _fontFaultReported = false;
  long long _framesDrawn = 0;
  uint64_t _nextSerial = 1;
  uint64_t _lastDrawn = 0;  // fingerprint of the frame drawn last (0: none)
  // The frame being gathered: the letterbox, then batches of triangles over shared arrays.
  bool _hasFrame = false;
  Color _barColor, _frameColor;
  int _frameRect[4] = {0, 0, 0, 0};
  bool _clipping = false;
  std::vector<Batch> _batches;
  SDL_Texture* _batchTexture = nullptr;
  uint64_t _batchSerial = 0;
  size_t _batchStart = 0;
  std::vector<float> _xy;
  std::vector<unsigned char> _colors;  // r, g, b, a per vertex
  std::vector<float> _uv;
  std::vector<int> _indices;
  DrawList _scratch;
  DrawList _screenScratch;
};

}  // namespace pq
