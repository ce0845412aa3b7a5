#pragma once

#include "heroes/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"

#include <functional>
#include <vector>

namespace pq {

class GameObject;
class ItemShopOutFit;

/// How the outfit shop goes on to the next level: through the level-complete popup of the
/// scene, set by the command that ties the folders together. Answers false when there is no
/// popup (the shop then only closes).
struct ShopOutFitHandOver final : RuntimeService {
  explicit ShopOutFitHandOver(Runtime& /*runtime*/) {}
  /// Goes on with no reward video; `isSkipAds` skips the interstitial of the way on.
  std::function<bool(bool isSkipAds)> nextLevel;
};

/// The outfit shop of both level scenes, opened from the level-complete popup after a win
/// ("EventOpenShop"). At every win ("EventGamWin") it deals up to five cards from the packs the
/// GamePlay source can still give, in a fresh shuffle: one card, at random, is paid with a
/// rewarded advertisement, the others with `PriceBuyOutFit` coins. A purchase dresses the
/// character and goes on to the next level with no interstitial.
///
/// Nodes found by name under its object: "ShopPanel" (shown and hidden), "GridLayoutGroup"
/// (the cards' parent), "NextLevelBtn" (leaves without buying), and the coin counter
/// "ShopCoinTxt" when there is one. Card template: "OutFit/ItemShopOutFit".
///
/// Content: {"type": "ShopOutFit"}.
class ShopOutFit final : public Component, public LevelScenePanel {
 public:
  /// Cards at most per win.
  static constexpr int kMaxCards = 5;
  static constexpr const char* kCardTemplate = "OutFit/ItemShopOutFit";

  /// The scene's shop; null when there is none.
  static ShopOutFit* Instance();

  Handle<GameObject> shopOutfitPanel;

  /// Listens to "EventOpenShop" and "EventGamWin" (again after a level controller's wipe).
  void RegisterListeners();
  void RegisterLevelSceneListeners() override { RegisterListeners(); }
  /// Deals the cards of this win (the old ones go).
  void FillShop();
  void OpenShop();
  /// The way on without buying: the popup's next level (no reward video, the usual
  /// interstitial), and the panel hides.
  void NextLevel();
  /// Hides the panel and goes on to the next level with no interstitial (after a purchase).
  void LeaveAfterPurchase();

  /// The cards dealt at the last win that are still there.
  std::vector<ItemShopOutFit*> Cards() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AssignObjects();
  void RemoveListeners();
  void ShowCoins();
  void GoOn(bool isSkipAds);

  Handle<GameObject> _gridLayoutGroup;
  Handle<GameObject> _nextLevel;
  std::vector<ListenerId> _listeners;
  bool _assigned = false;
};

}  // namespace pq
