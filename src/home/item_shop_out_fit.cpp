/*
 * Fills one shop card with a pack and sells that pack, for coins or for a watched advertisement.
 * SetupData finds the nodes, wires the presses and chooses which button shows. Both ways of paying
 * end in Unlock, which stores the pack, announces it and closes the shop; `_bought` is shared
 * between them, so the pack is unlocked once. The callbacks can outlive the card, so they hold a
 * handle and test it before touching the card.
 */
#include "home/item_shop_out_fit.h"

#include "accessories/accessories_manager.h"
#include "core/common.h"
#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "home/shop_out_fit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/reward_ads.h"

namespace pq {
namespace {

/// The advertisement position of this card's video.
constexpr const char* kAdsPosition = "buy_out_fit_in_shop";

bool CanAfford() { return GameDataManager::Coin() >= Common::PriceBuyOutFit(); }

}  // namespace

// Can be called again to give the card another pack: picture and buttons are refreshed each time,
// while the listeners are added just once under `_wired`. Without that guard one press would be
// answered twice.
void ItemShopOutFit::SetupData(int indexPack, bool isReceiveFromAds) {
  _indexPack = indexPack;
  _isReceiveFromAds = isReceiveFromAds;
  GameObject* root = gameObject();
  GameObject* picture = NodeUnder(root, "CharImg");
  _charImg = Handle<Image>(picture ? picture->GetComponent<Image>() : nullptr);
  _buyOutFitByCoinBtn = Handle<Button>(ButtonUnder(root, "BuyOutFitByCoinBtn"));
  _buyOutFitByAdsBtn = Handle<Button>(ButtonUnder(root, "BuyOutFitByAdsBtn"));
  UpdateCoinButton();
  if (!_wired) {
    _wired = true;
    Handle<ItemShopOutFit> self(this);
    if (Button* coin = _buyOutFitByCoinBtn.Get())
      coin->onClick.AddListener([self] {
        if (self) self->BuyByCoin();
      });
    if (Button* ads = _buyOutFitByAdsBtn.Get())
      ads->onClick.AddListener([self] {
        if (self) self->BuyByAds();
      });
    // The id is kept because this listener sits in the shared dispatcher, not in a child button,
    // and has to be taken out by hand in OnDestroy.
    _coinListener =
        Runtime::Current().dispatcher.AddListener(ConsString::EventTotalCoinChange, [self] {
          if (self) self->UpdateCoinButton();
        });
  }
  if (Image* image = _charImg.Get())
    if (const GameDataManager* data = GameDataManager::Instance())
      image->picture = data->GetSpritePack(indexPack);
  if (Button* coin = _buyOutFitByCoinBtn.Get()) coin->gameObject()->SetActive(!isReceiveFromAds);
  if (Button* ads = _buyOutFitByAdsBtn.Get()) ads->gameObject()->SetActive(isReceiveFromAds);
  WaitForAds();
}

void ItemShopOutFit::OnDestroy() {
  // Zero means SetupData never registered a listener. The runtime itself may already be gone when
  // the card is destroyed, hence CurrentOrNull.
  if (_coinListener)
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->dispatcher.RemoveListener(_coinListener);
  _coinListener = 0;
}

void ItemShopOutFit::UpdateCoinButton() {
  if (Button* coin = _buyOutFitByCoinBtn.Get()) coin->interactable = CanAfford();
}

void ItemShopOutFit::WaitForAds() {
  Button* ads = _buyOutFitByAdsBtn.Get();
  if (!ads) return;
  // Locked first, so the button cannot be pressed between this call and the moment an
  // advertisement is ready.
  ads->interactable = false;
  Handle<ItemShopOutFit> self(this);
  Master::WaitCheckAdsStatusRepeatAndDo(kAdsPoll, [self] {
    if (!self) return;
    if (Button* button = self->_buyOutFitByAdsBtn.Get()) button->interactable = true;
  });
}

void ItemShopOutFit::BuyByCoin() {
  // The button is only pressable with enough coins; the check keeps a stale press from
  // taking the total below zero.
  if (_bought || !CanAfford()) return;
  GameDataManager::SetCoin(GameDataManager::Coin() - Common::PriceBuyOutFit());
  Unlock();
}

void ItemShopOutFit::BuyByAds() {
  if (_bought) return;
  Handle<ItemShopOutFit> self(this);
  RewardAds::Ask(
      [self] {
        // The log entry and the flag do not depend on the card, so they are made even if it was
        // destroyed during the video.
        RewardAds::LogSuccess(kAdsPosition);
        Common::IsBeforeViewReward() = true;
        if (self) self->Unlock();
      },
      [self] {
        RewardAds::LogFailure(kAdsPosition);
        // After a failure the button is locked again until the next advertisement is ready.
        if (self && self->_isReceiveFromAds) self->WaitForAds();
      });
}

void ItemShopOutFit::Unlock() {
  // Repeats the callers' check because an advertisement asked for earlier can succeed after the
  // pack was already bought.
  if (_bought) return;
  _bought = true;
  // The pack is stored before the event goes out, so listeners that read the saved pack find the
  // new one.
  GameDataManager::SetCurPack(_indexPack);
  if (AccessoriesManager* accessories = AccessoriesManager::Instance())
    accessories->UnlockPack(_indexPack);
  Runtime::Current().dispatcher.Send(ConsString::EventChangePack, _indexPack);
  if (ShopOutFit* shop = ShopOutFit::Instance()) shop->LeaveAfterPurchase();
}

}  // namespace pq
