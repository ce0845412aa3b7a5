#include "home/home_pictures.h"

#include "home/intro_pictures.h"
#include "home/room_pictures.h"
#include "platform/engine/runtime.h"
#include "platform/ui/picture_library.h"

#include <vector>

namespace pq {
namespace {

/// A switch: a rounded track with its knob at the right end when on, at the left when off.
void Switch(DrawList& l, bool on) {
  const Color track = on ? Color::Hex(0x4caf50) : Color::Hex(0xb0a8b9);
  l.AddRoundedRect({0.0f, -0.03f}, {0.98f, 0.56f}, 0.28f, 0.0f, Color{0, 0, 0, 0.18f});
  l.AddRoundedRect({0.0f, 0.0f}, {0.98f, 0.56f}, 0.28f, 0.0f, track);
  const float x = on ? 0.22f : -0.22f;
  l.AddCircle({x, -0.02f}, 0.23f, Color{0, 0, 0, 0.15f});
  l.AddCircle({x, 0.0f}, 0.22f, Color::Hex(0xffffff));
}

/// Draw mode's entry: a coloured line drawn with a finger, ending in a bullet.
void DrawMode(DrawList& l) {
  const std::vector<Vec2> line = {
      {-0.4f, -0.3f}, {-0.22f, -0.05f}, {-0.02f, -0.18f}, {0.14f, 0.06f}, {0.3f, 0.22f}};
  l.AddPolyline(line, 0.1f, Color::Hex(0x1e88e5));
  l.AddCircle({-0.4f, -0.3f}, 0.05f, Color::Hex(0x1e88e5));
  l.AddCircle({0.33f, 0.26f}, 0.15f, Color::Hex(0xfff176));
  l.AddCircle({0.33f, 0.26f}, 0.08f, Color::Hex(0xffffff));
}

/// Vibration: a phone between two pairs of short waves.
void Vibrate(DrawList& l) {
  const Color c = Color::Hex(0x7e57c2);
  l.AddRoundedRect({0.0f, 0.0f}, {0.36f, 0.7f}, 0.07f, 0.0f, c);
  l.AddRoundedRect({0.0f, 0.03f}, {0.26f, 0.5f}, 0.03f, 0.0f, Color::Hex(0xffffff));
  for (float side : {-1.0f, 1.0f}) {
    l.AddLine({side * 0.28f, -0.16f}, {side * 0.28f, 0.16f}, 0.06f, c);
    l.AddLine({side * 0.4f, -0.1f}, {side * 0.4f, 0.1f}, 0.06f, c);
  }
}

}  // namespace

void RegisterHomePictures(Runtime& runtime) {
  PictureLibrary& library = runtime.Service<PictureLibrary>();
  if (library.Has("switch_on")) return;
  library.Register("switch_on", {200.0f, 112.0f}, [](DrawList& l) { Switch(l, true); });
  library.Register("switch_off", {200.0f, 112.0f}, [](DrawList& l) { Switch(l, false); });
  library.Register("draw_mode", {128.0f, 128.0f}, DrawMode);
  library.Register("vibrate", {128.0f, 128.0f}, Vibrate);
  RegisterRoomPictures(library);
  RegisterIntroPictures(library);
}

}  // namespace pq
