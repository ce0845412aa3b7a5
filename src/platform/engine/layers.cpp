/*
 * Layer names are looked up by position in a list that only grows, so an index stays valid once
 * given.
 */
#include "platform/engine/layers.h"

namespace pq {

LayerTable::LayerTable()
    : _names{"Default", "Hero", "Goblin", "Lava", "Air", "Static", "Drag", "Rope", "UI"} {}

int LayerTable::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

int LayerTable::Ensure(const std::string& name) {
  int i = IndexOf(name);
  if (i >= 0) return i;
  // Nine names are built in, so seven more fit.
  if (Count() >= kMaxLayers) return -1;
  _names.push_back(name);
  return Count() - 1;
}

const std::string& LayerTable::NameOf(int index) const {
  static_assert(kMaxLayers > 0);
  // Unknown indexes read as "Default".
  return index >= 0 && index < Count() ? _names[index] : _names[0];
}

}  // namespace pq
