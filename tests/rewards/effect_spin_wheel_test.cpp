// The reward marker the reward features show when they pay.
#include "rewards/effect_spin_wheel.h"

#include "home/home_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace pq::rewards_test {
namespace {

using pq::testing::HomeScenario;

// Shows reward markers on the home screen's panel and checks their content, their life and the
// refusal to appear without a popup. The first test runs through a table of rewards and compares
// each marker's icon, text, parent and position with its row. The second follows one marker by
// time, sampling it halfway and again after its end.
struct Case {
  RewardType type;
  int amount;
  const char* icon;  ///< "" for no icon shown
  const char* text;
};

TEST(EffectSpinWheel, ShowsTheIconAndAmountOfEachRewardTypeInsideItsPopup) {
  HomeScenario h;
  GameObject* popup = h.s.Find("homePanel");
  ASSERT_NE(popup, nullptr);
  const Case cases[] = {{RewardType::Coin, 50, "coin", "+50"},
                        {RewardType::Hammer, 3, "hammer", "+3"},
                        {RewardType::Dice, 1, "dice", "+1"},
                        {RewardType::Pack, 0, "", "+0"}};
  for (const Case& c : cases) {
    EffectSpinWheel* effect = EffectSpinWheel::Show(popup, c.type, c.amount);
    ASSERT_NE(effect, nullptr);
    GameObject* marker = effect->gameObject();
    EXPECT_EQ(marker->Parent(), popup);
    EXPECT_EQ(marker->GetComponent<RectTransform>()->anchoredPosition, EffectSpinWheel::kPosition);
    Image* icon = effect->iconImg.Get();
    ASSERT_NE(icon, nullptr);
    // A pack has an empty icon string, so its icon object must be inactive and its picture is not
    // compared.
    EXPECT_EQ(icon->gameObject()->ActiveSelf(), *c.icon != '\0') << c.text;
    if (*c.icon) {
      EXPECT_EQ(icon->picture, c.icon);
    }
    ASSERT_NE(effect->rewardTxt.Get(), nullptr);
    EXPECT_EQ(effect->rewardTxt->text, c.text);
    // One frame is far shorter than a marker's life, so the next marker is shown while the earlier
    // ones still exist.
    h.s.Frames(1);
  }
}

TEST(EffectSpinWheel, RisesAndFadesForThreeSecondsThenIsGone) {
  HomeScenario h;
  EffectSpinWheel* effect = EffectSpinWheel::Show(h.s.Find("homePanel"), RewardType::Coin, 120);
  ASSERT_NE(effect, nullptr);
  // The handle can still be tested after the marker is destroyed, when the raw pointer would
  // dangle.
  Handle<GameObject> marker(effect->gameObject());
  h.s.Wait(1.5);
  ASSERT_TRUE(marker);
  const float y = marker->GetComponent<RectTransform>()->anchoredPosition.y;
  const float alpha = marker->GetComponent<CanvasGroup>()->alpha;
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, EffectSpinWheel::kRiseToY);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  // 1.5 s + 1.7 s = 3.2 s, just past the three seconds.
  h.s.Wait(1.7);
  EXPECT_FALSE(marker) << "removed once the fade has ended";
}

TEST(EffectSpinWheel, WithoutAPopupNothingIsMade) {
  HomeScenario h;
  EXPECT_EQ(EffectSpinWheel::Show(nullptr, RewardType::Coin, 5), nullptr);
}

}  // namespace
}  // namespace pq::rewards_test
