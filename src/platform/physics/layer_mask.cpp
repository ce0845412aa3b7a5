/*
 * Converts between layer names and indices through a layer table, and combines named layers into a
 * bit mask.
 */
#include "platform/physics/layer_mask.h"

#include "platform/engine/runtime.h"

namespace pq {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  Runtime& rt = Runtime::Current();
  return GetMask(rt.layers, names, &rt.log);
}

int LayerMask::GetMask(const LayerTable& layers, std::initializer_list<std::string_view> names,
                       Log* log) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = layers.IndexOf(std::string(name));
    // Skipped before the shift, because shifting by a negative index is undefined; a null log
    // makes the skip silent.
    if (layer < 0) {
      if (log) log->Error("LayerMask::GetMask: no layer \"" + std::string(name) + "\"");
      continue;
    }
    // Layers 3 and 5 give 8 | 32 = 40. Repeating a name changes nothing, and no known names leave
    // 0.
    mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(const std::string& name) {
  return Runtime::Current().layers.IndexOf(name);
}

std::string LayerMask::LayerToName(int layer) {
  const LayerTable& layers = Runtime::Current().layers;
  return layer >= 0 && layer < layers.Count() ? layers.NameOf(layer) : std::string();
}

}  // namespace pq
