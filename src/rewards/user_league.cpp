#include "rewards/user_league.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/league_rows.h"

#include <string>

namespace pq {
namespace {

void SetTextOf(GameObject* root, const char* name, const std::string& value) {
  GameObject* node = root->FindDeep(name);
  if (Text* text = node ? node->GetComponentInChildren<Text>(true) : nullptr) text->SetText(value);
}

Image* ImageOf(GameObject* root, const char* name) {
  GameObject* node = root->FindDeep(name);
  return node ? node->GetComponent<Image>() : nullptr;
}

}  // namespace

void UserLeague::SetupData(int rank, const UserData& data) {
  GameObject* root = gameObject();
  _rank = rank;
  _isPlayer = data.name == league::kPlayerName;
  SetTextOf(root, "RankTxt", std::to_string(rank));
  SetTextOf(root, "NameTxt", data.name);
  SetTextOf(root, "PointLeagueTxt", std::to_string(data.leagueScore));
  SetTextOf(root, "RewardTxt", std::to_string(data.curReward));
  if (!_isPlayer) {
    StopFollowingPack();
    SetAvatar(data.avatar < 0 ? 0 : data.avatar);
    return;
  }
  if (Image* bg = ImageOf(root, "BgImg")) bg->color = kPlayerColor;
  // Without a worn pack the row keeps the avatar of its layout.
  if (GameDataManager::CurPack() >= 0) SetAvatar(GameDataManager::CurPack());
  if (!_packListener) {
    Handle<UserLeague> self(this);
    _packListener = Runtime::Current().dispatcher.AddListener(ConsString::EventInitPack,
                                                              [self](const EventData& pack) {
                                                                if (UserLeague* row = self.Get())
                                                                  row->SetAvatar(pack.first);
                                                              });
  }
}

void UserLeague::SetAvatar(int pack) {
  GameDataManager* data = GameDataManager::Instance();
  Image* avatar = ImageOf(gameObject(), "AvatarImg");
  if (!data || !avatar) return;
  const std::string picture = data->GetSpritePack(pack);
  if (!picture.empty()) avatar->picture = picture;
}

void UserLeague::StopFollowingPack() {
  if (!_packListener) return;
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->dispatcher.RemoveListener(*_packListener);
  _packListener.reset();
}

void UserLeague::OnDestroy() { StopFollowingPack(); }

}  // namespace pq
