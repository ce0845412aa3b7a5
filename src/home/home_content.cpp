#include "home/home_content.h"

#include "home/home_manager.h"
#include "home/test_panel.h"
#include "platform/engine/content.h"

namespace pq {

void RegisterHomeContent(ComponentRegistry& registry) {
  registry.Register<HomeManager>("HomeManager");
  registry.Register<TestPanel>("TestPanel");
}

}  // namespace pq
