#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

namespace pq {

class Button;
class Image;

/// One offer of the outfit shop: the pack's picture ("CharImg") and either the coin button
/// ("BuyOutFitByCoinBtn", pressable while the player has `PriceBuyOutFit` coins) or, on the
/// one advertisement card, the button that plays a rewarded advertisement
/// ("BuyOutFitByAdsBtn", pressable once an advertisement is ready).
///
/// Content: {"type": "ItemShopOutFit"} on the root of the card template.
class ItemShopOutFit final : public Component {
 public:
  /// Seconds between looks for a ready advertisement.
  static constexpr double kAdsPoll = 1.0;

  /// Sets the card up for pack `indexPack`; `isReceiveFromAds` makes it the advertisement card.
  void SetupData(int indexPack, bool isReceiveFromAds = false);

  int IndexPack() const { return _indexPack; }
  bool IsReceiveFromAds() const { return _isReceiveFromAds; }

  void OnDestroy() override;

 private:
  void BuyByCoin();
  void BuyByAds();
  /// Dresses the character in the pack, records it and leaves the shop for the next level.
  void Unlock();
  void UpdateCoinButton();
  /// Holds the advertisement button until an advertisement is ready.
  void WaitForAds();

  Handle<Image> _charImg;
  Handle<Button> _buyOutFitByCoinBtn;
  Handle<Button> _buyOutFitByAdsBtn;
  int _indexPack = -1;
  bool _isReceiveFromAds = false;
  bool _wired = false;
  /// A purchase has been made: a second press before the scene changes does nothing.
  bool _bought = false;
  ListenerId _coinListener = 0;
};

}  // namespace pq
