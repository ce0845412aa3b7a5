#pragma once

#include <string>
#include <vector>

namespace pq {

/// Collision layers by name. The physics layer has 16 of them at most.
class LayerTable {
 public:
  static constexpr int kMaxLayers = 16;
  LayerTable();
  /// The index of a layer, or -1 when no layer has that name.
  int IndexOf(const std::string& name) const;
  /// The index of a layer, added when new; -1 when the table is full.
  int Ensure(const std::string& name);
  const std::string& NameOf(int index) const;
  int Count() const { return static_cast<int>(_names.size()); }

 private:
  std::vector<std::string> _names;
};

}  // namespace pq
