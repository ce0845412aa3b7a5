#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pq {

class LayerTable;
class Log;

/// Layer masks for queries: one bit per layer (`1 << layer`).
struct LayerMask {
  /// Every layer.
  static constexpr int kEverything = -1;

  /// The mask of the named layers of the current runtime, e.g. `GetMask({"Hero", "Goblin"})`.
  /// An unknown name adds nothing and is logged.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const LayerTable& layers, std::initializer_list<std::string_view> names,
                     Log* log = nullptr);
  /// The index of a layer of the current runtime, or -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
};

}  // namespace pq
