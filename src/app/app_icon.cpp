#include "app/app_icon.h"

#include "platform/engine/runtime.h"
#include "platform/sdl/picture_file.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/picture_library.h"

#include <ostream>

namespace pq {
namespace {

/// Copies a library picture into `out`, its unit box scaled by `scale` around `centre`.
void Place(DrawList& out, PictureLibrary& library, const std::string& name, Vec2 centre,
           float scale) {
  const Picture* picture = library.Find(name);
  if (!picture) return;
  int first = static_cast<int>(out.vertices.size());
  for (DrawVertex v : picture->geometry.vertices) {
    v.position = {centre.x + v.position.x * scale, centre.y + v.position.y * scale};
    out.vertices.push_back(v);
  }
  for (int i : picture->geometry.indices) out.indices.push_back(first + i);
}

/// A tile whose colour runs from `top` to `bottom`.
void SkyTile(DrawList& l, Color top, Color bottom) {
  // Rounded corners from a rounded box, the gradient laid over its straight middle.
  l.AddRoundedRect({0, 0}, {0.96f, 0.96f}, 0.2f, 0.0f, bottom);
  l.AddRoundedRect({0, 0.24f}, {0.96f, 0.48f}, 0.2f, 0.0f, top);
  l.AddTriangles({{{-0.48f, 0.2f}, top},
                  {{0.48f, 0.2f}, top},
                  {{0.48f, -0.28f}, bottom},
                  {{-0.48f, -0.28f}, bottom}},
                 {0, 1, 2, 0, 2, 3});
}

}  // namespace

DrawList AppIcon(PictureLibrary& library) {
  DrawList l;
  SkyTile(l, Color::Hex(0x8fd3ff), Color::Hex(0x3f8fe0));
  // The floor: dark slate with a lighter top edge.
  l.AddRoundedRect({0, -0.38f}, {0.96f, 0.2f}, 0.2f, 0.0f, Color::Hex(0x3a4556));
  l.AddRect({0, -0.3f}, {0.96f, 0.04f}, 0.0f, Color::Hex(0x5b6b82));
  // A gold pin, its round handle on the right where a finger pulls it.
  l.AddRoundedRect({-0.06f, -0.14f}, {0.64f, 0.08f}, 0.04f, 0.0f, Color::Hex(0xf4b400));
  l.AddRect({-0.06f, -0.125f}, {0.6f, 0.02f}, 0.0f, Color::Hex(0xffe082));
  l.AddRing({0.32f, -0.14f}, 0.085f, 0.045f, Color::Hex(0xf4b400), 40);
  Place(l, library, "hero", {-0.06f, 0.14f}, 0.5f);
  Place(l, library, "coin", {0.3f, 0.3f}, 0.2f);
  return l;
}

int WriteAppIcon(const std::filesystem::path& png, int size, std::ostream& err) {
  Runtime runtime;
  DrawList icon = AppIcon(runtime.Service<PictureLibrary>());
  std::string error;
  if (!WritePicturePng(icon, size, png, &error)) {
    err << "pinquest icon: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace pq
