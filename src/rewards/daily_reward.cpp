/*
 * Loads one calendar card from content and draws it for a given day. Bind fills the day and the
 * reward list once, then SetupUi reads both to mark the card and choose its pack picture, so it
 * must run after Bind. Paying the rewards is left to the popup.
 */
#include "rewards/daily_reward.h"

#include "accessories/accessories_manager.h"
#include "core/catalogue_loader.h"
#include "core/game_data_manager.h"
#include "core/sprite_manager.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <string>

namespace pq {
namespace {

/// The seventh card has its own enabled picture.
constexpr int kLastDay = 7;

}  // namespace

void DailyReward::Bind(FieldReader& fields) {
  fields.Read("day", day);
  // The range is checked only when the field is given; a card without it keeps day 0 and matches
  // no day from 1 to 7.
  if (fields.Has("day") && (day < 1 || day > kLastDay))
    fields.Fail("day", "a day card's day runs from 1 to 7, not " + std::to_string(day));
  fields.ReadArray("lstDailyRewards", [this](FieldReader& entry, size_t) {
    ListDailyReward reward;
    ReadListDailyReward(entry, reward);
    lstDailyRewards.push_back(reward);
  });
}

bool DailyReward::HasPack() const {
  return std::any_of(lstDailyRewards.begin(), lstDailyRewards.end(),
                     [](const ListDailyReward& r) { return r.rewardType == RewardType::Pack; });
}

void DailyReward::SetupUi(int currentDay) {
  GameObject* root = gameObject();
  GameObject* tick = root->FindDeep("TickImg");
  if (day == currentDay) {
    GameObject* bg = root->FindDeep("BgEvent");
    Image* bgImage = bg ? bg->GetComponent<Image>() : nullptr;
    // Only the current card's background is replaced: day 7 gets the D7 picture, day 3 the
    // ordinary one.
    if (SpriteManager* sprites = SpriteManager::Instance(); sprites && bgImage)
      bgImage->picture =
          currentDay == kLastDay ? sprites->enableDailyD7RewardSpr : sprites->enableDailyRewardSpr;
    if (tick) tick->SetActive(true);
  } else if (tick) {
    tick->SetActive(false);
  }
  if (!HasPack()) return;
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  GameObject* packNode = root->FindDeep("RewardPackImg");
  Image* packImage = packNode ? packNode->GetComponent<Image>() : nullptr;
  // The front entry is also the one DailyRewardPopup grants, so picture and payment agree.
  if (!accessories || !data || !packImage || accessories->lstPackDailyReward.empty()) return;
  packImage->picture = data->GetSpritePack(accessories->lstPackDailyReward.front());
}

}  // namespace pq
