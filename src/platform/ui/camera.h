#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace pq {

class Runtime;
struct Screen;

/// The 9:16 frame of the game inside a screen of any shape, in screen pixels (origin at the
/// top left, y down). Whatever lies outside it is a bar; the world and every canvas are drawn
/// inside it.
struct Viewport {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(Vec2 screen) const {
    return screen.x >= x && screen.x <= x + width && screen.y >= y && screen.y <= y + height;
  }
};

/// Width over height of the game's frame (a portrait phone).
constexpr float kFrameAspect = 9.0f / 16.0f;

/// The largest centred 9:16 frame that fits the screen.
Viewport LetterboxViewport(const Screen& screen);

/// An orthographic view of the world, placed at its object's position (rotation is not
/// used). The world pass draws through the main camera only.
///
/// Content: {"type": "Camera", "orthographicSize": 5, "depth": 0, "backgroundColor": "#..."}.
class Camera : public Component {
 public:
  /// Half the view height in world units: 5 shows 10 units from the bottom to the top of the
  /// frame. Zooming changes it; it must stay above 0.
  float orthographicSize = 5.0f;
  /// Kept for game code that orders cameras; only the main camera draws the world and its
  /// background colour fills the frame.
  float depth = 0.0f;
  Color backgroundColor = Color::Hex(0x2b3a55);

  void Bind(FieldReader& fields) override;

  /// The active camera tagged "MainCamera", else the first active camera; null when none.
  static Camera* Main();
  static Camera* Main(const Runtime& runtime);

  /// Screen pixels (origin top left) to a world point, for the current runtime's screen.
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec2 ScreenToWorldPoint(Vec2 screen, const Screen& on) const;
  /// A world point to screen pixels (origin top left).
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 WorldToScreenPoint(Vec2 world, const Screen& on) const;
  /// Screen pixels per world unit on that screen.
  float PixelsPerUnit(const Screen& on) const;
  /// The world rectangle the frame shows.
  Rect WorldView() const;
};

/// Where the pointer is in the world, through the main camera of the current runtime (the
/// origin when there is no camera).
Vec2 PointerWorldPosition();
Vec2 PointerWorldPosition(Runtime& runtime);

}  // namespace pq
