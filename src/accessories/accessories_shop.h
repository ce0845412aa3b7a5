#pragma once

#include "platform/engine/component.h"
#include "platform/engine/dispatcher.h"
#include "platform/engine/object.h"

#include <array>
#include <vector>

namespace pq {

class Button;
class GameObject;
class Image;
class PackItemShop;
class PetItemShop;
class SkeletonGraphic;
class Text;

/// The accessories shop of the home screen: the outfit packs and pets the player owns, in
/// pages of eight cards, the pack the character wears and the pet it shows, and a reward popup
/// offering one of three packs reserved once per installation for a rewarded advertisement.
///
/// It is also the home screen's performer of grants: "EventInitPack" and "EventInitPet" (sent
/// by the home features that hand out packs and pets) add the new card at once, dress the
/// character and record the unlock. So it lives, listening, as long as the home scene runs,
/// also while its panel is hidden.
///
/// Nodes, found by name under its object: "PanelAccessoriesShop", "PanelCharacter",
/// "PopupRewardPack", "CloseShopAccessoriesBtn", "ContentPack", "ContentPet", "SwitchPackBtn",
/// "SwitchPetBtn", "SwitchPackTxt", "SwitchPetTxt", "HighLightImg", "TickPack", "TickPet",
/// "ShopCharacter" and "PreviewCharacter" (skeletons), "PosFly", "PosRun", "PetImg",
/// "PackItem1" … "PackItem3", "Item1Img" … "Item3Img", "TickImg", "ViewAdsBtn", "SkipBtn",
/// "ShowPopupRewardPackBtn"; the page arrows "PrePageShopBtn", "NextPageShopBtn" and caption
/// "PageShopTxt" of the grid shown. The home badge "NotificationOutFits" is looked up in the
/// whole scene. Templates: "Accessories/ItemAccessories" (a page), "Accessories/PackItem",
/// "Accessories/PetItem" (cards, named "PackCard" or "PetCard" followed by their index).
class AccessoriesShop final : public Component {
 public:
  /// Cards on one page of a grid.
  static constexpr int kCardsPerPage = 8;
  static constexpr int kMaxPackPages = 8;
  static constexpr int kMaxPetPages = 4;

  /// x of the selection mark under each of the popup's three packs.
  std::array<float, 3> lstPosTick{-211.0f, 85.0f, 373.0f};

  // --- operations ----------------------------------------------------------------------------
  /// Opens the panel with its grow-in animation ("EventShowPanelShopAccessories").
  void OpenShop();
  void CloseShop();
  /// The tabs: which grid is shown, the highlight and the label colours.
  void SwitchPack();
  void SwitchPet();
  /// Shows the next or the previous page of the grid shown.
  void NextPage();
  void PrePage();
  /// The reward popup with the three reserved packs, none selected.
  void ActivePopupRewardPack();
  /// Selects reserved pack `slot` (0, 1, 2) in the popup.
  void SelectPack(int slot);
  void Skip();
  /// Asks for the rewarded advertisement that grants the selected pack.
  void ViewAds();

  // --- event handlers ------------------------------------------------------------------------
  void CallBackEventInitPack(int pack);
  void CallBackEventInitPet(int pet);
  void CallBackEventChangePack(int pack);
  void CallBackEventChangePet(int pet);

  // --- what a test or the test panel reads -----------------------------------------------------
  const std::vector<Handle<PackItemShop>>& PackCards() const { return _lstPackItemShops; }
  const std::vector<Handle<PetItemShop>>& PetCards() const { return _lstPetItemShops; }
  size_t PackPageCount() const { return _lstPagePack.size(); }
  size_t PetPageCount() const { return _lstPagePet.size(); }
  /// The three reserved packs; -1 while none are chosen.
  std::array<int, 3> ReservedPacks() const { return {_indexPack1, _indexPack2, _indexPack3}; }
  int SelectedPack() const { return _currentPackIndex; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Grid {
    Handle<GameObject> content;
    std::vector<Handle<GameObject>>* pages;
    int maxPages;
    int shownPage = 0;
  };
  void FindNodes();
  void WireButtons();
  void RegisterListeners();
  void RemoveListeners();
  void BuildGrids();
  GameObject* EnsurePage(Grid& grid, int page);
  /// Creates a card under `grid` and moves it onto its page; returns its object.
  GameObject* PlaceCard(Grid& grid, size_t cardsNow, GameObject* card);
  void AddPackCard(int pack);
  void AddPetCard(int pet);
  void MoveTick(const Handle<GameObject>& tick, GameObject* card);
  void DressCharacter(SkeletonGraphic* figure, int pack);
  void ShowPet(int pet);
  void SetupDataPopupPack();
  void CheckStateButtonAds();
  void ShowPage(Grid& grid, int page);
  Grid& ShownGrid() { return _petTabShown ? _petGrid : _packGrid; }
  bool ReservedChosen() const { return _indexPack1 >= 0; }
  bool OwnsAllReserved() const;
  /// The popup's button may show: packs are reserved and one of them is still to be had.
  bool RewardButtonWanted() const { return ReservedChosen() && !OwnsAllReserved(); }
  void PlaceRewardButton();

  std::vector<Handle<PackItemShop>> _lstPackItemShops;
  std::vector<Handle<PetItemShop>> _lstPetItemShops;
  std::vector<Handle<GameObject>> _lstPagePack;
  std::vector<Handle<GameObject>> _lstPagePet;
  int _currentPackIndex = -1;
  int _indexPack1 = -1, _indexPack2 = -1, _indexPack3 = -1;

  Grid _packGrid{{}, &_lstPagePack, kMaxPackPages};
  Grid _petGrid{{}, &_lstPagePet, kMaxPetPages};
  bool _petTabShown = false;

  Handle<GameObject> _panel, _panelCharacter, _popup, _highlight, _tickPack, _tickPet;
  Handle<GameObject> _posFly, _posRun, _petImg, _tickImg, _showPopupBtn, _badge;
  Handle<Text> _switchPackTxt, _switchPetTxt, _pageText;
  Handle<SkeletonGraphic> _character, _preview;
  std::array<Handle<Button>, 3> _packItems;
  std::array<Handle<Image>, 3> _itemImgs;
  Handle<Button> _viewAdsBtn;
  std::vector<ListenerId> _listeners;
};

}  // namespace pq
