#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the interface and world-picture components ("Camera", "SpriteShape", "Canvas",
/// "RectTransform", "Image", "Text", "Button", "HorizontalLayoutGroup",
/// "VerticalLayoutGroup", "GridLayoutGroup", "CanvasGroup", "Animator") and the node
/// members "rect" (a RectTransform) and "sprite" (a SpriteShape).
void RegisterUiContent(ComponentRegistry& registry);

}  // namespace pq
