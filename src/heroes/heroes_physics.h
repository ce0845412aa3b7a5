#pragma once

#include <string>

namespace pq {

class GameObject;

/// Switches contacts between two named layers off (or on again). The switch is global and
/// outlives the scene. Unknown layer names change nothing.
void IgnoreLayers(const std::string& a, const std::string& b, bool ignore = true);

/// The mask of layer "Static" (walls and pins), for the rays of the level's objects.
int StaticLayerMask();

/// The tag of the object a contact or a ray reports, as the rules read it.
bool HasTag(const GameObject* object, const char* tag);

}  // namespace pq
