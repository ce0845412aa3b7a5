/*
 * Ties the names and node keys of interface content to the component types and reader functions
 * behind them.
 */
#include "platform/ui/ui_content.h"

#include "platform/engine/content.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite_shape.h"
#include "platform/ui/text.h"

namespace pq {

// Each string is the key its type is registered under and is independent of the class name, so
// renaming a class leaves the key unchanged.
void RegisterUiContent(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<SpriteShape>("SpriteShape");
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Animator>("Animator");
  registry.Register<ScrollRect>("ScrollRect");
  // These two keys are bound to reader functions instead of component types.
  registry.RegisterNodeKey("rect", ReadRectNode);
  registry.RegisterNodeKey("sprite", ReadSpriteNode);
}

}  // namespace pq
