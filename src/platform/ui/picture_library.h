#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/service.h"
#include "platform/ui/draw_list.h"

namespace pq {

class Runtime;

/// A named drawing: triangles in the unit box (-0.5 to 0.5 on both axes, y up) in their own
/// colours. Whoever shows it stretches the box over its rectangle and multiplies by a tint
/// (white keeps the colours).
struct Picture {
  /// The size in canvas pixels that `Image::SetNativeSize` gives; also the drawing's aspect.
  Vec2 nativeSize{128.0f, 128.0f};
  DrawList geometry;
};

/// Every picture the game shows, drawn from shapes so no image files are needed. Built-in
/// names: basic shapes ("white", "circle", "rounded", "ring", "glow", "shadow"), counters
/// ("coin", "big_coin", "coins", "hammer", "dice", "jewel", "heart", "heart_empty"), objects
/// ("chest", "sword", "gift", "lock", "star", "trophy", "wheel", "spinner", "bubble",
/// "goblin", "princess", "hero", "clock", "calendar"), white symbols for buttons ("play",
/// "home", "replay", "skip", "close", "check", "plus", "arrow_left", "arrow_right", "video",
/// "settings", "sound", "music") and the numbered families "pack_N" (an outfit) and "pet_N".
/// Game code may register more.
class PictureLibrary : public RuntimeService {
 public:
  using DrawFn = std::function<void(DrawList&)>;
  using FamilyFn = std::function<void(DrawList&, int index)>;

  explicit PictureLibrary(Runtime& runtime);

  /// Adds or replaces a picture.
  void Register(const std::string& name, Vec2 nativeSize, const DrawFn& draw);
  /// Pictures named `prefix` followed by a non-negative number ("pack_" makes "pack_3").
  void RegisterFamily(const std::string& prefix, Vec2 nativeSize, FamilyFn draw);
  /// The picture, or null for an unknown name (reported once per name in the log).
  const Picture* Find(const std::string& name);
  bool Has(const std::string& name);
  /// The names registered one by one (families not expanded).
  std::vector<std::string> Names() const;

 private:
  struct Family {
    Vec2 nativeSize;
    FamilyFn draw;
  };
  Runtime& _runtime;
  std::map<std::string, Picture> _pictures;
  std::map<std::string, Family> _families;
  /// Members of families drawn so far.
  std::map<std::string, Picture> _familyMembers;
  std::set<std::string> _reportedMissing;
};

/// Fills the library with the game's own drawings (called by the constructor).
void RegisterBuiltInPictures(PictureLibrary& library);

}  // namespace pq
