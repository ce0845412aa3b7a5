#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the components of Draw levels and the level props.
void RegisterDrawContent(ComponentRegistry& registry);

}  // namespace pq
