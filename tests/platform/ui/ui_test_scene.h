#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/ui/ui_content.h"

namespace pq::ui_test {

/// A runtime with an empty open scene and the interface content registered.
struct UiScene {
  UiScene() {
    rt.OpenEmptyScene("T");
    RegisterUiContent(rt.registry);
  }
  GameObject* Load(const std::string& json) {
    return rt.InstantiateJson(nlohmann::json::parse(json), "test.json");
  }
  /// A canvas holding the given children (a JSON array's inside).
  GameObject* LoadCanvas(const std::string& children, const std::string& canvasFields = "") {
    return Load(R"({"name": "Canvas", "components": [{"type": "Canvas")" + canvasFields +
                R"(}], "children": [)" + children + "]}");
  }
  void Tap(Vec2 screen) {
    Input& in = rt.Service<Input>();
    in.QueueDown(screen);
    rt.Frame(1 / 60.f);
    in.QueueUp(screen);
    rt.Frame(1 / 60.f);
  }
  Runtime rt;
};

}  // namespace pq::ui_test
