/*
 * Collects a frame of world shapes, interface and text as one list of screen triangles, and passes
 * it to SDL only in Finish. Shapes enter through AddTriangles and text through AddQuad; Flush
 * closes a batch when the texture or the clipping changes. Finish hashes what was collected, can
 * skip the drawing when the hash equals that of the last drawn frame, and empties the lists either
 * way. Text is drawn into cached textures, which DrawFrame frees once they have gone unused for a
 * while.
 */
#include "platform/sdl/renderer_2d.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/ads_stand_in_service.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_clip.h"
#include "platform/ui/edge_feather.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scene_fade.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/world_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace pq {
namespace {

constexpr Color kBarColor{0.06f, 0.07f, 0.09f, 1.0f};
constexpr Color kNoCameraBackground{0.17f, 0.23f, 0.33f, 1.0f};
/// Text textures not shown for this many frames are freed.
constexpr long long kTextKeepFrames = 90;
/// Pixels over which every shape's outline fades out.
constexpr float kEdgeFeather = 1.0f;

unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)); }

void SetDrawColor(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

struct Line {
  std::string text;
  int width = 0;
};

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

/// Breaks the text into lines at spaces so each fits `maxWidth` (0: only at line breaks).
/// A word longer than the width gets a line of its own.
std::vector<Line> Wrap(TTF_Font* font, const std::string& text, int maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // The `<=` lets an empty text, or one ending in a line break, still yield an empty last line. So
  // the result always has at least one line, which Measure relies on when it subtracts one from
  // the count.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string current;
    size_t pos = 0;
    while (pos <= paragraph.size()) {
      size_t space = paragraph.find(' ', pos);
      std::string word =
          paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
      std::string candidate = current.empty() ? word : current + " " + word;
      // A word is added first and measured after. If "one two" is too wide, "one" is stored and
      // "two" starts the next line. The check for an empty `current` keeps an overlong word from
      // leaving an empty line before it.
      if (maxWidth > 0 && !current.empty() && TextWidth(font, candidate) > maxWidth) {
        lines.push_back({current, TextWidth(font, current)});
        current = word;
      } else {
        current = candidate;
      }
      if (space == std::string::npos) break;
      pos = space + 1;
    }
    lines.push_back({current, TextWidth(font, current)});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

struct Block {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int lineStep = 0;
};

Block Measure(TTF_Font* font, const std::string& text, int maxWidth, float lineSpacing) {
  Block b;
  b.lines = Wrap(font, text, maxWidth);
  for (const Line& l : b.lines) b.width = std::max(b.width, l.width);
  b.lineStep = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
  // Each line but the last takes one line step, and the last takes the full font height: 3 lines
  // with step 20 and height 24 make 64.
  b.height = b.lineStep * static_cast<int>(b.lines.size() - 1) + TTF_FontHeight(font);
  return b;
}

}  // namespace

// Orders the keys of the text cache. A field that changes the texture's pixels must stand in both
// ties at the same place, or two different texts would share one texture.
bool Renderer2D::TextKey::operator<(const TextKey& o) const {
  return std::tie(text, pixelSize, bold, boxWidth, boxHeight, align, minPixelSize,
                  lineSpacingPercent) < std::tie(o.text, o.pixelSize, o.bold, o.boxWidth,
                                                 o.boxHeight, o.align, o.minPixelSize,
                                                 o.lineSpacingPercent);
}

Renderer2D::Renderer2D(SDL_Renderer* renderer, const Runtime& runtime)
    : _renderer(renderer), _fonts(runtime) {}

Renderer2D::~Renderer2D() {
  // The SDL renderer must still exist here, because destroying it frees its textures as well.
  for (auto& [key, t] : _texts)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void Renderer2D::DrawFrame(Runtime& runtime) {
  ++_frame;
  const Screen& screen = runtime.screen;
  Viewport v = LetterboxViewport(screen);
  Camera* camera = Camera::Main(runtime);
  _hasFrame = true;
  _barColor = kBarColor;
  _frameColor = camera ? camera->backgroundColor : kNoCameraBackground;
  _frameRect[0] = static_cast<int>(std::lround(v.x));
  _frameRect[1] = static_cast<int>(std::lround(v.y));
  _frameRect[2] = static_cast<int>(std::lround(v.width));
  _frameRect[3] = static_cast<int>(std::lround(v.height));
  _clipping = true;

  // World renderers and camera canvases in one order: sorting order, canvases behind
  // renderers of equal order, then lower z, then hierarchy order.
  struct Item {
    int order;
    int kind;  // 0 canvas, 1 renderer
    float z;
    // Position in the list before sorting. std::sort may swap equal items, so this last key keeps
    // the order the same from frame to frame, and with it the fingerprint.
    size_t sequence;
    WorldRenderer* renderer;
    Canvas* canvas;
  };
  std::vector<Item> items;
  // Without a camera the world renderers are left out, so `worldToScreen` is not needed; the
  // canvases are still drawn.
  if (camera)
    for (WorldRenderer* r : runtime.FindObjectsOfType<WorldRenderer>())
      if (!r->IsBeingDestroyed())
        items.push_back(
            {r->sortingOrder, 1, r->gameObject()->Position().z, items.size(), r, nullptr});
  for (Canvas* c : RootCanvases(runtime, RenderMode::Camera))
    items.push_back({c->sortingOrder, 0, 0.0f, items.size(), nullptr, c});
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.order, a.kind, a.z, a.sequence) < std::tie(b.order, b.kind, b.z, b.sequence);
  });

  Affine2D worldToScreen;
  if (camera) {
    float ppu = camera->PixelsPerUnit(screen);
    Vec2 eye = camera->gameObject()->Position().xy();
    Vec2 mid{v.x + v.width * 0.5f, v.y + v.height * 0.5f};
    // Scales by `ppu`, turns y downwards and puts the camera's position at the middle of the
    // viewport. With ppu 100, middle (640, 360) and eye (2, 1), the offsets are 440 and 460, and
    // the eye maps back to (640, 360).
    worldToScreen = {ppu, 0, 0, -ppu, mid.x - eye.x * ppu, mid.y + eye.y * ppu};
  }
  for (const Item& item : items) {
    if (item.canvas) {
      DrawCanvas(*item.canvas, runtime);
      continue;
    }
    // One scratch list serves each item in turn; AddTriangles copies its content, so it can be
    // cleared and filled again.
    _scratch.Clear();
    item.renderer->DrawWorld(_scratch);
    AddTriangles(_scratch, worldToScreen);
  }
  for (Canvas* c : RootCanvases(runtime, RenderMode::Overlay)) DrawCanvas(*c, runtime);
  if (const SceneFade* fade = runtime.FindService<SceneFade>(); fade && fade->Alpha() > 0.0f) {
    _scratch.Clear();
    // Two pixels larger on each side than the viewport, so the feathered edge falls outside it and
    // is clipped, leaving the fade even up to the border.
    _scratch.AddRect({v.x + v.width * 0.5f, v.y + v.height * 0.5f}, {v.width + 4.0f, v.height + 4.0f}, 0.0f,
                     Color{0.0f, 0.0f, 0.0f, fade->Alpha()});
    AddTriangles(_scratch, Affine2D{});
  }
  // Flush stores the current `_clipping` in the batch, so it must run before the flag is turned
  // off. Whatever is added later is drawn without the clip.
  Flush();
  _clipping = false;

  if (!_fontFaultReported && !_fonts.LastError().empty()) {
    _fontFaultReported = true;
    runtime.log.Error("texts are not drawn: " + _fonts.LastError());
  }
  for (auto it = _texts.begin(); it != _texts.end();) {
    // Textures used in this frame have age 0 and stay, so the batches waiting for Finish keep
    // valid pointers. One last used in frame 10 goes in frame 101.
    if (_frame - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer2D::DrawCanvas(Canvas& canvas, Runtime& runtime) {
  CanvasMapping m = canvas.Mapping(runtime.screen);
  // Canvas coordinates have y up and the screen has y down, hence the negative scale.
  Affine2D canvasToScreen{m.scale, 0, 0, -m.scale, m.origin.x, m.origin.y};
  WalkCanvas(canvas, [&](const UiNode& node) {
    if (node.alpha <= 0.0f) return;
    Affine2D toScreen = canvasToScreen * node.toCanvas;
    Color tint{node.shade, node.shade, node.shade, node.alpha};
    for (const auto& c : node.object->Components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->enabled() || g->IsBeingDestroyed()) continue;
      // Text is a Graphic too, but it is drawn from a cached texture and not as triangles, so it
      // is taken out before DrawUi.
      if (auto* text = dynamic_cast<const Text*>(g)) {
        DrawText(*text, node, toScreen, m.scale);
        continue;
      }
      _scratch.Clear();
      g->DrawUi(_scratch, node.rect, tint);
      AddTriangles(_scratch, toScreen);
    }
  });
}

void Renderer2D::DrawText(const Text& text, const UiNode& node, const Affine2D& toScreen,
                          float scale) {
  if (text.text.empty()) return;
  // The colour stays out of the key below: textures are white and the vertices tint them, so a
  // fading text keeps its texture.
  Color color = Multiply(text.color, {node.shade, node.shade, node.shade, node.alpha});
  if (color.a <= 0.0f) return;
  Vec2 align = AnchorFractions(text.alignment);
  TextKey key;
  key.text = text.text;
  // The size is in screen pixels, so glyphs are made at the size they are shown: font size 24 at
  // scale 1.5 gives 36.
  key.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
  key.bold = text.bold;
  key.boxWidth = std::max(0, static_cast<int>(std::floor(node.rect.width * scale)));
  // The height matters just for shrinking to fit. Otherwise it is 0, so boxes that differ in
  // height alone share a texture.
  key.boxHeight =
      text.bestFit ? std::max(0, static_cast<int>(std::floor(node.rect.height * scale))) : 0;
  key.align = static_cast<int>(std::lround(align.x * 2.0f));
  key.minPixelSize =
      text.bestFit ? std::max(1, static_cast<int>(std::lround(text.minFontSize * scale))) : 0;
  // A whole percentage compares exactly as a key, where a float could differ by a trace: 1.15
  // becomes 115.
  key.lineSpacingPercent = static_cast<int>(std::lround(text.lineSpacing * 100.0f));
  const TextTexture* t = TextureFor(key);
  if (!t || !t->texture) return;
  // The block in the node's coordinates (canvas pixels, y up), aligned in the rectangle.
  const Rect& r = node.rect;
  // The texture is measured in screen pixels. Dividing by `scale` brings it to canvas units, since
  // `toScreen` multiplies by the scale again.
  Vec2 size{t->width / scale, t->height / scale};
  Vec2 lo{r.x + (r.width - size.x) * align.x, r.y + (r.height - size.y) * align.y};
  auto quad = [&](Vec2 offset, Color c) {
    // Top left, top right, bottom right, bottom left, with y up; AddQuad gives out its texture
    // coordinates in this order.
    Vec2 corners[4] = {
        toScreen.Apply(Vec2{lo.x, lo.y + size.y} + offset), toScreen.Apply(lo + size + offset),
        toScreen.Apply(Vec2{lo.x + size.x, lo.y} + offset), toScreen.Apply(lo + offset)};
    AddQuad(*t, corners, c);
  };
  if (text.shadow) {
    // The shadow goes in first and so lies under the text. Font size 50 gives d = 3 and an offset
    // of 1.5 to the right and 3 down; its alpha follows the text's, so both fade together.
    float d = std::max(2.0f, text.fontSize * 0.06f);
    Color sc = text.shadowColor;
    quad({d * 0.5f, -d}, sc.WithAlpha(sc.a * color.a));
  }
  quad({0, 0}, color);
}

AdsOverlay Renderer2D::DrawAdsOverlay(Runtime& runtime, Vec2* originOut) {
  AdsStandInService* ads = runtime.FindService<AdsStandInService>();
  // Without the service nothing is drawn and `originOut` is left as it was.
  if (!ads) return {};
  const Viewport v = LetterboxViewport(runtime.screen);
  const Vec2 origin{v.x, v.y};
  if (originOut) *originOut = origin;
  AdsOverlay overlay =
      BuildAdsOverlay(ads->Ads(), static_cast<int>(v.width), static_cast<int>(v.height));
  const Affine2D toScreen = Affine2D::Translate(origin);
  AddTriangles(overlay.shapes, toScreen);
  for (const AdsOverlayText& text : overlay.texts) {
    if (text.text.empty()) continue;
    TextKey key;
    key.text = text.text;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(text.pixelSize)));
    key.bold = text.bold;
    // Width 0 breaks lines at line breaks alone, alignment 1 centres them, and a smallest size of
    // 0 turns shrinking off.
    key.boxWidth = 0;
    key.boxHeight = 0;
    key.align = 1;
    key.minPixelSize = 0;
    key.lineSpacingPercent = 100;
    const TextTexture* t = TextureFor(key);
    if (!t || !t->texture) continue;
    // Here y already points down, so `lo` is the top left corner and the corners again run
    // clockwise from it.
    Vec2 lo = origin + text.center - Vec2{t->width * 0.5f, t->height * 0.5f};
    Vec2 corners[4] = {lo, lo + Vec2{static_cast<float>(t->width), 0.0f},
                       lo + Vec2{static_cast<float>(t->width), static_cast<float>(t->height)},
                       lo + Vec2{0.0f, static_cast<float>(t->height)}};
    AddQuad(*t, corners, text.color);
  }
  Flush();
  return overlay;
}

// Returns the cached entry for the key, building it at first use. The entry is stored before the
// steps that can fail, so a text that cannot be drawn is not tried again each frame; callers must
// check `texture`. Map entries do not move, so the pointer holds until the entry is freed.
const Renderer2D::TextTexture* Renderer2D::TextureFor(const TextKey& key) {
  if (auto it = _texts.find(key); it != _texts.end()) {
    it->second.lastUsed = _frame;
    return &it->second;
  }
  TextTexture& entry = _texts[key];
  entry.lastUsed = _frame;
  float spacing = key.lineSpacingPercent / 100.0f;
  int px = key.pixelSize;
  TTF_Font* font = _fonts.Get(key.bold, px);
  if (!font) return &entry;
  Block block = Measure(font, key.text, key.boxWidth, spacing);
  if (key.minPixelSize > 0) {
    // Shrink until the block fits its rectangle (or the smallest size is reached).
    while (px > key.minPixelSize && (block.width > key.boxWidth || block.height > key.boxHeight)) {
      // Takes about 8 percent off per round, but never goes below the smallest size: from 40 with
      // a smallest size of 35 it tries 36, then 35.
      px = std::max(key.minPixelSize, std::min(px - 1, static_cast<int>(px * 0.92f)));
      font = _fonts.Get(key.bold, px);
      if (!font) return &entry;
      block = Measure(font, key.text, key.boxWidth, spacing);
    }
  }
  if (block.width <= 0 || block.height <= 0) return &entry;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return &entry;
  SDL_FillRect(surface, nullptr, 0);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const Line& line = block.lines[i];
    if (line.text.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.text.c_str(), white);
    if (!s) continue;
    // Copies the glyph pixels with their alpha. Blending them onto the transparent surface would
    // darken their soft edges.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect at{(block.width - line.width) * key.align / 2, block.lineStep * static_cast<int>(i),
                s->w, s->h};
    SDL_BlitSurface(s, nullptr, surface, &at);
    SDL_FreeSurface(s);
  }
  entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
  // A new texture can get the address of a freed one, so the fingerprint uses this running number
  // and not the pointer.
  entry.serial = _nextSerial++;
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  entry.width = block.width;
  entry.height = block.height;
  SDL_FreeSurface(surface);
  return &entry;
}

void Renderer2D::DrawShapes(const DrawList& list) { AddTriangles(list, Affine2D{}); }

void Renderer2D::AddTriangles(const DrawList& list, const Affine2D& toScreen) {
  if (list.indices.empty()) return;
  // Shapes use no texture, so an open text batch is closed first; shapes that follow shapes join
  // the same batch.
  if (_batchTexture) Flush();
  _screenScratch.Clear();
  _screenScratch.vertices.reserve(list.vertices.size() * 2);
  for (const DrawVertex& vtx : list.vertices)
    _screenScratch.vertices.push_back({toScreen.Apply(vtx.position), vtx.color});
  _screenScratch.indices = list.indices;
  // Done after the transform, so the soft edge is measured in screen pixels whatever the scale.
  FeatherEdges(_screenScratch, kEdgeFeather);
  // `_xy` holds two floats per vertex, and indices count from the frame's first vertex. After 8
  // floats the base is 4, so index 0 of the new list becomes 4.
  int base = static_cast<int>(_xy.size() / 2);
  for (const DrawVertex& vtx : _screenScratch.vertices) {
    _xy.insert(_xy.end(), {vtx.position.x, vtx.position.y});
    _colors.insert(_colors.end(),
                   {Byte(vtx.color.r), Byte(vtx.color.g), Byte(vtx.color.b), Byte(vtx.color.a)});
    // Unused without a texture, but the position, colour and texture coordinate lists must stay
    // the same length.
    _uv.insert(_uv.end(), {0.0f, 0.0f});
  }
  for (int i : _screenScratch.indices) _indices.push_back(base + i);
}

void Renderer2D::AddQuad(const TextTexture& texture, const Vec2 corners[4], Color color) {
  if (texture.texture != _batchTexture) Flush();
  _batchTexture = texture.texture;
  _batchSerial = texture.serial;
  int base = static_cast<int>(_xy.size() / 2);
  const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    _xy.insert(_xy.end(), {corners[i].x, corners[i].y});
    _colors.insert(_colors.end(), {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
    _uv.insert(_uv.end(), {uv[2 * i], uv[2 * i + 1]});
  }
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Renderer2D::Flush() {
  // Nothing is stored when no index was added since the last call, so calling this twice does no
  // harm.
  if (_indices.size() > _batchStart)
    _batches.push_back(
        {_batchTexture, _batchSerial, _clipping, _batchStart, _indices.size() - _batchStart});
  _batchStart = _indices.size();
  _batchTexture = nullptr;
  _batchSerial = 0;
}

uint64_t Renderer2D::Fingerprint() const {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
  };
  auto bytes = [&mix](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      mix(w);
    }
    uint64_t tail = 0;
    if (n > i) std::memcpy(&tail, p + i, n - i);
    // Mixing in the length tells data that ends in zero bytes from shorter data: three zero bytes
    // mix in 3, an empty list 0.
    mix(tail ^ n);
  };
  mix(_hasFrame);
  // Without a DrawFrame these fields still hold an earlier frame's values, so they are left out.
  if (_hasFrame) {
    bytes(&_barColor, sizeof _barColor);
    bytes(&_frameColor, sizeof _frameColor);
    bytes(_frameRect, sizeof _frameRect);
  }
  bytes(_xy.data(), _xy.size() * sizeof(float));
  bytes(_colors.data(), _colors.size());
  bytes(_uv.data(), _uv.size() * sizeof(float));
  bytes(_indices.data(), _indices.size() * sizeof(int));
  for (const Batch& b : _batches) {
    mix(b.textureSerial);
    // The shift frees the lowest bit for the clip flag: first index 6 with clipping gives 13.
    mix((static_cast<uint64_t>(b.firstIndex) << 1) | (b.clipped ? 1 : 0));
    mix(b.indexCount);
  }
  // Zero is never returned, so no collected frame can match a stored value of 0.
  return h == 0 ? 1 : h;
}

bool Renderer2D::Finish(bool skipUnchanged) {
  // Closes the open batch first, or its triangles would be missing from both the batch list and
  // the drawing.
  Flush();
  const uint64_t print = Fingerprint();
  const bool draw = !skipUnchanged || print != _lastDrawn;
  if (draw) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect frame{_frameRect[0], _frameRect[1], _frameRect[2], _frameRect[3]};
    if (_hasFrame) {
      // The clear paints the whole target in the bar colour, and the rectangle then covers the
      // viewport, leaving the bars around it. Without a DrawFrame neither happens, and the batches
      // go over what the target already shows.
      SetDrawColor(_renderer, _barColor);
      SDL_RenderClear(_renderer);
      SetDrawColor(_renderer, _frameColor);
      SDL_RenderFillRect(_renderer, &frame);
    }
    bool clipped = false;
    for (const Batch& b : _batches) {
      if (b.clipped != clipped) {
        clipped = b.clipped;
        SDL_RenderSetClipRect(_renderer, clipped ? &frame : nullptr);
      }
      // Each batch gets the full vertex lists and its own slice of the indices, which is why the
      // indices count from the frame's first vertex.
      SDL_RenderGeometryRaw(_renderer, b.texture, _xy.data(), 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(_colors.data()), 4, _uv.data(),
                            2 * sizeof(float), static_cast<int>(_xy.size() / 2),
                            _indices.data() + b.firstIndex, static_cast<int>(b.indexCount),
                            sizeof(int));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Updated just when something was drawn, so a skipped frame is compared with what the target
    // last received.
    _lastDrawn = print;
    ++_framesDrawn;
  }
  // Runs after a skipped frame too, or its triangles would pile up under the next one.
  _hasFrame = false;
  _batches.clear();
  _xy.clear();
  _colors.clear();
  _uv.clear();
  _indices.clear();
  _batchStart = 0;
  return draw;
}

}  // namespace pq
