#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the home screen's components for scene content: "HomeManager" and the test panel's
/// "TestPanel".
void RegisterHomeContent(ComponentRegistry& registry);

}  // namespace pq
