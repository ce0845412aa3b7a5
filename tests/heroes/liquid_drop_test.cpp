#include "heroes/liquid_drop.h"

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"

#include "support/scenario.h"
#include <gtest/gtest.h>

namespace pq {
namespace {

// The drops of one liquid are drawn once, as one surface, by whichever drop comes first.
TEST(LiquidDropTest, EachLiquidIsDrawnOnceByItsFirstDrop) {
  pq::testing::Scenario s;
  Runtime& rt = s.runtime();
  rt.OpenEmptyScene("Pool");
  const Prefab* water = rt.GetResources().Load("Prefabs/Heroes/WaterDrop");
  const Prefab* lava = rt.GetResources().Load("Prefabs/Heroes/LavaDrop");
  ASSERT_TRUE(water && lava);
  std::vector<LiquidDrop*> drops;
  for (int i = 0; i < 3; ++i)
    drops.push_back(rt.Instantiate(water, {0.6f * i, 0, 0}, 0)->GetComponent<LiquidDrop>());
  drops.push_back(rt.Instantiate(lava, {0, -3, 0}, 0)->GetComponent<LiquidDrop>());
  drops.push_back(rt.Instantiate(lava, {0.6f, -3, 0}, 0)->GetComponent<LiquidDrop>());
  rt.Frame(1 / 60.f);
  auto drawn = [&](LiquidDrop* d) {
    DrawList list;
    d->DrawWorld(list);
    return list.indices.size();
  };
  const bool expected[] = {true, false, false, true, false};
  for (size_t i = 0; i < drops.size(); ++i)
    EXPECT_EQ(drawn(drops[i]) > 0, expected[i]) << "drop " << i;

  // Water is see-through, lava glows around an opaque body.
  DrawList waterList, lavaList;
  drops[0]->DrawWorld(waterList);
  drops[3]->DrawWorld(lavaList);
  float waterMax = 0, lavaMin = 1, lavaMax = 0;
  for (const DrawVertex& v : waterList.vertices) waterMax = std::max(waterMax, v.color.a);
  for (const DrawVertex& v : lavaList.vertices) {
    lavaMin = std::min(lavaMin, v.color.a);
    lavaMax = std::max(lavaMax, v.color.a);
  }
  EXPECT_LT(waterMax, 0.9f);
  EXPECT_LT(lavaMin, 0.3f);
  EXPECT_EQ(lavaMax, 1.0f);

  // Once the first water drop is gone (turned to steam), the next one draws the water.
  Destroy(drops[0]->gameObject());
  rt.Frame(1 / 60.f);
  EXPECT_GT(drawn(drops[1]), 0u);
  EXPECT_EQ(drawn(drops[2]), 0u);
}

}  // namespace
}  // namespace pq
