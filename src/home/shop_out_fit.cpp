/*
 * Deals a small set of outfit cards at each win and shows them when the shop is opened. The win
 * event rebuilds the cards under the grid, while the open event only refreshes the coin count and
 * shows the panel. Leaving with or without a purchase ends in GoOn, which calls the hand-over
 * service and then hides the panel.
 */
#include "home/shop_out_fit.h"

#include "accessories/accessories_manager.h"
#include "core/cons_string.h"
#include "core/custom_method.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "core/singleton.h"
#include "home/item_shop_out_fit.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/motion.h"
#include "platform/ui/text.h"
#include "services/reward_ads.h"

#include <string>

namespace pq {
namespace {

Runtime& Rt() { return Runtime::Current(); }

}  // namespace

ShopOutFit* ShopOutFit::Instance() { return SingletonInstance<ShopOutFit>(); }

void ShopOutFit::Awake() { RememberInstance(this); }

void ShopOutFit::AssignObjects() {
  // Start and RegisterListeners both come here; without this flag the button would gain a second
  // click listener and one press would go on twice.
  if (_assigned) return;
  _assigned = true;
  GameObject* root = gameObject();
  shopOutfitPanel = Handle<GameObject>(NodeUnder(root, "ShopPanel"));
  _gridLayoutGroup = Handle<GameObject>(NodeUnder(root, "GridLayoutGroup"));
  _nextLevel = Handle<GameObject>(NodeUnder(root, "NextLevelBtn"));
  if (!shopOutfitPanel || !_gridLayoutGroup)
    Rt().log.Error("the outfit shop lacks its \"ShopPanel\" or \"GridLayoutGroup\"");
  if (Button* next = ButtonUnder(root, "NextLevelBtn")) {
    Handle<ShopOutFit> self(this);
    next->onClick.AddListener([self] {
      if (self) self->NextLevel();
    });
  }
}

void ShopOutFit::Start() {
  AssignObjects();
  RegisterListeners();
}

void ShopOutFit::OnDestroy() { RemoveListeners(); }

void ShopOutFit::RegisterListeners() {
  AssignObjects();
  // Dropping the old ids first keeps one listener per event when this is called again; otherwise
  // one win would deal the cards twice.
  RemoveListeners();
  Dispatcher& d = Rt().dispatcher;
  Handle<ShopOutFit> self(this);
  _listeners.push_back(d.AddListener(ConsString::EventOpenShop, [self] {
    if (self) self->OpenShop();
  }));
  _listeners.push_back(d.AddListener(ConsString::EventGameWin, [self] {
    if (self) self->FillShop();
  }));
  _listeners.push_back(d.AddListener(ConsString::EventTotalCoinChange, [self] {
    if (self) self->ShowCoins();
  }));
}

void ShopOutFit::RemoveListeners() {
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void ShopOutFit::ShowCoins() {
  if (GameObject* counter = NodeUnder(gameObject(), "ShopCoinTxt"))
    if (Text* text = counter->GetComponent<Text>())
      text->SetText(std::to_string(GameDataManager::Coin()));
}

void ShopOutFit::OpenShop() {
  ShowCoins();
  motion::OpenPanel(shopOutfitPanel.Get());
}

// Cards that FillShop has destroyed may still be children of the grid, so those marked as being
// destroyed are left out.
std::vector<ItemShopOutFit*> ShopOutFit::Cards() const {
  std::vector<ItemShopOutFit*> cards;
  GameObject* grid = _gridLayoutGroup.Get();
  if (!grid) return cards;
  for (const auto& child : grid->Children())
    if (!child->IsBeingDestroyed())
      if (auto* card = child->GetComponent<ItemShopOutFit>()) cards.push_back(card);
  return cards;
}

void ShopOutFit::FillShop() {
  GameObject* grid = _gridLayoutGroup.Get();
  if (!grid) return;
  Runtime& rt = Rt();
  for (const auto& child : grid->Children()) rt.Destroy(child.get());
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  if (!accessories) return;
  std::vector<int>& packs = accessories->lstPackGamePlay;
  // The list is held by reference, so the shuffle reorders the manager's own list, and the cards
  // then take its first entries.
  CustomMethod::Shuffle(packs);
  int count = static_cast<int>(packs.size());
  int adsCard = 0;
  // With 8 packs five cards are dealt, with 3 packs three. The draw for the advertisement card is
  // bounded by the cards dealt, not by the packs.
  if (count >= kMaxCards) {
    adsCard = rt.random.Range(0, kMaxCards);
    count = kMaxCards;
  } else if (count > 0) {
    adsCard = rt.random.Range(0, count);
  }
  const Prefab* cardTemplate = Master::LoadResourceTemplate(kCardTemplate);
  for (int i = 0; i < count; ++i) {
    GameObject* made = rt.Instantiate(cardTemplate, grid);
    ItemShopOutFit* card = made ? made->GetComponent<ItemShopOutFit>() : nullptr;
    if (!card) {
      // All cards come from one template, so the first failure ends the deal instead of logging
      // the same error for each card.
      rt.log.Error(std::string("the outfit card template \"") + kCardTemplate +
                   "\" has no ItemShopOutFit");
      return;
    }
    made->name = "ItemShopOutFit" + std::to_string(i + 1);
    card->SetupData(packs[static_cast<size_t>(i)], i == adsCard);
  }
}

void ShopOutFit::NextLevel() { GoOn(false); }

void ShopOutFit::LeaveAfterPurchase() { GoOn(true); }

void ShopOutFit::GoOn(bool isSkipAds) {
  // The answer is not used: the panel hides whether or not a next level was started.
  if (auto* handOver = Rt().FindService<ShopOutFitHandOver>(); handOver && handOver->nextLevel)
    handOver->nextLevel(isSkipAds);
  SetShown(shopOutfitPanel.Get(), false);
}

}  // namespace pq
