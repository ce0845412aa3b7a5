/*
 * Runs the shop panel, the worn pack and shown pet, and the popup that trades an advertisement for
 * a pack. Awake caches node handles, then Start registers listeners, wires buttons, builds both
 * card grids and settles the three reserved packs. Card presses return through the dispatcher as
 * change events, which store the choice, redraw the figure or pet and move the tick, while init
 * events add a card. Both grids share the paging code, and _petTabShown decides which one the
 * arrows and caption serve.
 */
#include "accessories/accessories_shop.h"

#include "accessories/accessories_manager.h"
#include "accessories/item_shop_cards.h"
#include "core/cons_string.h"
#include "core/custom_method.h"
#include "core/game_data_manager.h"
#include "core/master.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"
#include "services/reward_ads.h"

#include <algorithm>
#include <string>

namespace pq {
namespace {

constexpr const char* kPageTemplate = "Accessories/ItemAccessories";
constexpr const char* kPackTemplate = "Accessories/PackItem";
constexpr const char* kPetTemplate = "Accessories/PetItem";
// Passed to both the success and the failure log, so the two outcomes of one offer are recorded
// under the same position.
constexpr const char* kRewardPosition = "receive_outfit_from_shop";
/// Where a tick sits on the card it marks.
constexpr Vec2 kTickOnCard{73.0f, -73.0f};
/// Where the popup's selection mark waits while nothing is selected.
constexpr Vec2 kOutOfSight{5000.0f, 5000.0f};
// Shared by all three popup slots; only x differs, taken from lstPosTick.
constexpr float kTickY = -463.0f;
/// Where the reward popup's button moves once the grid has grown past its first row.
constexpr Vec2 kRewardButtonLow{383.0f, 139.0f};
constexpr Vec2 kHighlightPack{-282.0f, -38.0f};
constexpr Vec2 kHighlightPet{290.0f, -38.0f};
constexpr Color kTabIdle = Color{100.0f / 255.0f, 92.0f / 255.0f, 123.0f / 255.0f, 1.0f};
// White at 120/255, about 47 percent alpha, so the picture keeps its colours and only turns
// translucent.
constexpr Color kOwnedFaded = Color{1.0f, 1.0f, 1.0f, 120.0f / 255.0f};
constexpr double kAdPollPeriod = 1.0;

// Looked up on each call rather than kept, so it follows whichever Runtime is current.
PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

// An empty handle is ignored, so callers need not check whether a node was found in the scene.
void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* n = node.Get()) n->SetActive(shown);
}

void MoveTo(const Handle<GameObject>& node, Vec2 anchored) {
  if (GameObject* n = node.Get())
    if (RectTransform* rect = n->GetComponent<RectTransform>()) rect->anchoredPosition = anchored;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

/// The packs (or pets) owned, in the order they were unlocked.
std::vector<int> Owned(bool pets) {
  // Returns a copy, so a caller can loop over it while the manager's own list changes. Without a
  // manager the player counts as owning nothing.
  GameDataManager* data = GameDataManager::Instance();
  if (!data) return {};
  return pets ? data->lstPetUnlock : data->lstPackUnlock;
}

}  // namespace

// Nodes are resolved here because Start and the handlers it registers already rely on the handles.
void AccessoriesShop::Awake() { FindNodes(); }

// Names that are not found leave empty handles, and the code using them checks before touching the
// node. A renamed scene node therefore switches off its feature without an error.
void AccessoriesShop::FindNodes() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(root->FindDeep(name)); };
  // The name may belong to a parent of the label, since the Text is searched for among the node's
  // children too.
  auto text = [root](const char* name) {
    GameObject* n = root->FindDeep(name);
    return Handle<Text>(n ? n->GetComponentInChildren<Text>(true) : nullptr);
  };
  auto figure = [root](const char* name) {
    GameObject* n = root->FindDeep(name);
    return Handle<SkeletonGraphic>(n ? n->GetComponent<SkeletonGraphic>() : nullptr);
  };
  _panel = node("PanelAccessoriesShop");
  _panelCharacter = node("PanelCharacter");
  _popup = node("PopupRewardPack");
  _highlight = node("HighLightImg");
  _tickPack = node("TickPack");
  _tickPet = node("TickPet");
  _posFly = node("PosFly");
  _posRun = node("PosRun");
  _petImg = node("PetImg");
  _tickImg = node("TickImg");
  _showPopupBtn = node("ShowPopupRewardPackBtn");
  _switchPackTxt = text("SwitchPackTxt");
  _switchPetTxt = text("SwitchPetTxt");
  _pageText = text("PageShopTxt");
  _character = figure("ShopCharacter");
  _preview = figure("PreviewCharacter");
  _packGrid.content = node("ContentPack");
  _petGrid.content = node("ContentPet");
  // Scene names count from 1 while the arrays count from 0, so "PackItem1" and "Item1Img" land in
  // slot 0.
  for (int i = 0; i < 3; ++i) {
    GameObject* item = root->FindDeep("PackItem" + std::to_string(i + 1));
    _packItems[i] = Handle<Button>(item ? item->GetComponent<Button>() : nullptr);
    GameObject* picture = root->FindDeep("Item" + std::to_string(i + 1) + "Img");
    _itemImgs[i] = Handle<Image>(picture ? picture->GetComponent<Image>() : nullptr);
  }
  GameObject* ads = root->FindDeep("ViewAdsBtn");
  _viewAdsBtn = Handle<Button>(ads ? ads->GetComponent<Button>() : nullptr);
}

void AccessoriesShop::Start() {
  RegisterListeners();
  WireButtons();
  _badge = Handle<GameObject>(Master::GetChildByName(nullptr, "NotificationOutFits"));
  Show(_badge, Prefs().GetInt(ConsString::FirstOpenShop, 1) == 1 && RewardAds::IsReady());
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  // Must be read before SetupDataPopupPack, which takes the reserved packs out of this list. The
  // result is provisional: CheckStateButtonAds hides the button again further down.
  Show(_showPopupBtn, accessories && accessories->lstPackGamePlay.size() > 2);
  // Grids come before SwitchPack, which needs existing pages to write the caption.
  BuildGrids();
  DressCharacter(_character.Get(), GameDataManager::CurPack());
  ShowPet(GameDataManager::CurPet());
  SetupDataPopupPack();
  CheckStateButtonAds();
  SwitchPack();
}

void AccessoriesShop::OnDestroy() { RemoveListeners(); }

void AccessoriesShop::RegisterListeners() {
  // Dropping earlier registrations first keeps a repeated call from handling each event twice.
  RemoveListeners();
  Dispatcher& dispatcher = Runtime::Current().dispatcher;
  // The callbacks hold a handle instead of this, and do nothing once the shop can no longer be
  // reached through it.
  Handle<AccessoriesShop> self(this);
  // Adapts a member function taking an int to the dispatcher's callback form; the pack or pet
  // index travels in data.first.
  auto withInt = [self](void (AccessoriesShop::*handler)(int)) {
    return [self, handler](const EventData& data) {
      if (AccessoriesShop* shop = self.Get()) (shop->*handler)(data.first);
    };
  };
  _listeners.push_back(dispatcher.AddListener(ConsString::EventShowPanelShopAccessories, [self] {
    if (AccessoriesShop* shop = self.Get()) shop->OpenShop();
  }));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventInitPack,
                                              withInt(&AccessoriesShop::CallBackEventInitPack)));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventInitPet,
                                              withInt(&AccessoriesShop::CallBackEventInitPet)));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventChangePack,
                                              withInt(&AccessoriesShop::CallBackEventChangePack)));
  _listeners.push_back(dispatcher.AddListener(ConsString::EventChangePet,
                                              withInt(&AccessoriesShop::CallBackEventChangePet)));
}

void AccessoriesShop::RemoveListeners() {
  // The runtime may already be gone during teardown. The ids are cleared in either case, which
  // makes a second call harmless.
  if (Runtime* rt = Runtime::CurrentOrNull())
    for (ListenerId id : _listeners) rt->dispatcher.RemoveListener(id);
  _listeners.clear();
}

void AccessoriesShop::WireButtons() {
  GameObject* root = gameObject();
  Handle<AccessoriesShop> self(this);
  // Binds one operation to a named button. A missing button is only logged, so the remaining ones
  // still get wired.
  auto wire = [root, self](const std::string& name, std::function<void(AccessoriesShop&)> op) {
    GameObject* node = root->FindDeep(name);
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    if (!button) {
      Runtime::Current().log.Debug("accessories shop: no button \"" + name + "\"");
      return;
    }
    button->onClick.AddListener([self, op] {
      if (AccessoriesShop* shop = self.Get()) op(*shop);
    });
  };
  wire("CloseShopAccessoriesBtn", [](AccessoriesShop& s) { s.CloseShop(); });
  wire("SwitchPackBtn", [](AccessoriesShop& s) { s.SwitchPack(); });
  wire("SwitchPetBtn", [](AccessoriesShop& s) { s.SwitchPet(); });
  wire("NextPageShopBtn", [](AccessoriesShop& s) { s.NextPage(); });
  wire("PrePageShopBtn", [](AccessoriesShop& s) { s.PrePage(); });
  wire("ShowPopupRewardPackBtn", [](AccessoriesShop& s) { s.ActivePopupRewardPack(); });
  wire("SkipBtn", [](AccessoriesShop& s) { s.Skip(); });
  wire("ViewAdsBtn", [](AccessoriesShop& s) { s.ViewAds(); });
  for (int i = 0; i < 3; ++i)
    wire("PackItem" + std::to_string(i + 1), [i](AccessoriesShop& s) { s.SelectPack(i); });
}

// --- the grids -------------------------------------------------------------------------------

void AccessoriesShop::BuildGrids() {
  const std::vector<int> packs = Owned(false);
  const std::vector<int> pets = Owned(true);
  for (size_t page = 0; page <= packs.size() / kCardsPerPage; ++page)
    EnsurePage(_packGrid, static_cast<int>(page));
  for (size_t page = 0; page <= pets.size() / kCardsPerPage; ++page)
    EnsurePage(_petGrid, static_cast<int>(page));
  for (int pack : packs) AddPackCard(pack);
  for (int pet : pets) AddPetCard(pet);
  ShowPage(_packGrid, 0);
  ShowPage(_petGrid, 0);
}

// Returns page number `page`, counted from 0, creating every page up to it as needed. Gives null
// when the content node is missing, the grid's page limit is reached or a page cannot be
// instantiated.
GameObject* AccessoriesShop::EnsurePage(Grid& grid, int page) {
  GameObject* content = grid.content.Get();
  if (!content || page >= grid.maxPages) return nullptr;
  while (static_cast<int>(grid.pages->size()) <= page) {
    GameObject* made =
        Runtime::Current().Instantiate(Master::LoadResourceTemplate(kPageTemplate), content);
    if (!made) return nullptr;
    made->name = "Page" + std::to_string(grid.pages->size() + 1);
    // Only the page with the shown index starts active, so pages made in advance stay hidden. The
    // size is read before push_back and is therefore the new page's own index.
    made->SetActive(static_cast<int>(grid.pages->size()) == grid.shownPage);
    grid.pages->push_back(Handle<GameObject>(made));
  }
  return (*grid.pages)[page].Get();
}

// `cardsNow` must already include this card and so be at least 1; with 0 the unsigned subtraction
// would wrap. Card 8 gives (8 - 1) / 8 = page 0 and card 9 gives page 1. If no page is available,
// the card stays directly under the content node.
GameObject* AccessoriesShop::PlaceCard(Grid& grid, size_t cardsNow, GameObject* card) {
  const int page = static_cast<int>((cardsNow - 1) / kCardsPerPage);
  if (GameObject* onPage = EnsurePage(grid, page)) card->SetParent(onPage, false);
  return card;
}

// Makes the card under the content node, then lets PlaceCard move it to its page. Existing cards
// are not searched, so calling it twice for one pack yields two cards.
void AccessoriesShop::AddPackCard(int pack) {
  GameObject* content = _packGrid.content.Get();
  GameObject* card =
      content ? Runtime::Current().Instantiate(Master::LoadResourceTemplate(kPackTemplate), content)
              : nullptr;
  PackItemShop* item = card ? card->GetComponent<PackItemShop>() : nullptr;
  if (!item) return;
  card->name = "PackCard" + std::to_string(pack);
  item->SetupData(pack);
  // Must precede PlaceCard, which derives the page from the list size with the new card counted.
  _lstPackItemShops.push_back(Handle<PackItemShop>(item));
  PlaceCard(_packGrid, _lstPackItemShops.size(), card);
  // The tick follows only if this pack is already current, so a caller that wants the new card
  // marked sets the current pack first.
  if (pack == GameDataManager::CurPack()) MoveTick(_tickPack, card);
  // Refreshes the page count in the caption, as the card may have opened a new page; the player
  // stays on the same page.
  ShowPage(_packGrid, _packGrid.shownPage);
}

void AccessoriesShop::AddPetCard(int pet) {
  GameObject* content = _petGrid.content.Get();
  GameObject* card =
      content ? Runtime::Current().Instantiate(Master::LoadResourceTemplate(kPetTemplate), content)
              : nullptr;
  PetItemShop* item = card ? card->GetComponent<PetItemShop>() : nullptr;
  if (!item) return;
  card->name = "PetCard" + std::to_string(pet);
  item->SetupData(pet);
  _lstPetItemShops.push_back(Handle<PetItemShop>(item));
  PlaceCard(_petGrid, _lstPetItemShops.size(), card);
  if (pet == GameDataManager::CurPet()) MoveTick(_tickPet, card);
  ShowPage(_petGrid, _petGrid.shownPage);
}

// Each grid has a single tick object that is reparented from card to card, so marking a new card
// unmarks the old one.
void AccessoriesShop::MoveTick(const Handle<GameObject>& tick, GameObject* card) {
  GameObject* mark = tick.Get();
  if (!mark || !card) return;
  mark->SetParent(card, false);
  // Reparenting is followed by a move to the end of the card's children, so the tick is drawn over
  // the picture.
  mark->SetAsLastSibling();
  mark->SetActive(true);
  MoveTo(tick, kTickOnCard);
}

void AccessoriesShop::ShowPage(Grid& grid, int page) {
  const int count = static_cast<int>(grid.pages->size());
  // Also protects the clamp below, whose upper bound would be -1 with no pages.
  if (count == 0) return;
  // Out-of-range requests stop at the ends, which is why the arrows need no checks: with 3 pages,
  // asking for index 3 shows index 2 and the caption "3/3".
  grid.shownPage = std::clamp(page, 0, count - 1);
  for (int i = 0; i < count; ++i)
    if (GameObject* p = (*grid.pages)[i].Get()) p->SetActive(i == grid.shownPage);
  // Cards can be added to the grid that is hidden; comparing addresses keeps that grid from
  // overwriting the visible one's caption.
  if (&grid == &ShownGrid())
    if (Text* caption = _pageText.Get())
      caption->SetText(std::to_string(grid.shownPage + 1) + "/" + std::to_string(count));
}

void AccessoriesShop::NextPage() { ShowPage(ShownGrid(), ShownGrid().shownPage + 1); }

void AccessoriesShop::PrePage() { ShowPage(ShownGrid(), ShownGrid().shownPage - 1); }

// --- the character ---------------------------------------------------------------------------

void AccessoriesShop::DressCharacter(SkeletonGraphic* figure, int pack) {
  // An index of -1 means no pack, and the figure then keeps what it wears.
  if (!figure || pack == -1) return;
  // Attachment names are the index plus a letter: pack 4 puts "4b" on the face and "4a" on the
  // body.
  figure->SetAttachment(ConsString::FaceSkin, std::to_string(pack) + "b");
  figure->SetAttachment(ConsString::BodySkin, std::to_string(pack) + "a");
}

void AccessoriesShop::ShowPet(int pet) {
  GameObject* picture = _petImg.Get();
  GameDataManager* data = GameDataManager::Instance();
  if (!picture || !data || pet == -1) return;
  // Flying pets hang from one anchor and all other move types from the other. The position is
  // zeroed afterwards so the picture sits exactly on its new parent.
  GameObject* anchor =
      data->GetPetMoveType(pet) == PetMoveType::Fly ? _posFly.Get() : _posRun.Get();
  if (anchor) picture->SetParent(anchor, false);
  MoveTo(_petImg, {0.0f, 0.0f});
  if (Image* image = picture->GetComponent<Image>()) image->picture = data->GetSpritePet(pet);
  picture->SetActive(true);
}

// --- events ----------------------------------------------------------------------------------

void AccessoriesShop::CallBackEventInitPack(int pack) {
  AddPackCard(pack);
  // Dresses the figure in the current pack, not in `pack`: a newly granted outfit is worn only if
  // it has been made current.
  DressCharacter(_character.Get(), GameDataManager::CurPack());
  if (AccessoriesManager* accessories = AccessoriesManager::Instance())
    accessories->UnlockPack(pack);
}

void AccessoriesShop::CallBackEventInitPet(int pet) {
  AddPetCard(pet);
  ShowPet(GameDataManager::CurPet());
  if (AccessoriesManager* accessories = AccessoriesManager::Instance()) accessories->UnlockPet(pet);
}

void AccessoriesShop::CallBackEventChangePack(int pack) {
  GameDataManager::SetCurPack(pack);
  DressCharacter(_character.Get(), pack);
  // The tick moves only to a card that exists; for a pack without one it stays where it was,
  // although the pack becomes current.
  for (const auto& card : _lstPackItemShops)
    if (PackItemShop* c = card.Get(); c && c->packIndex == pack)
      MoveTick(_tickPack, c->gameObject());
}

void AccessoriesShop::CallBackEventChangePet(int pet) {
  GameDataManager::SetCurPet(pet);
  ShowPet(pet);
  for (const auto& card : _lstPetItemShops)
    if (PetItemShop* c = card.Get(); c && c->petIndex == pet) MoveTick(_tickPet, c->gameObject());
}

// --- the panel -------------------------------------------------------------------------------

void AccessoriesShop::OpenShop() {
  GameObject* panel = _panel.Get();
  if (!panel) return;
  // Shrunk before activation, so the panel does not appear at its previous size before the
  // animation starts.
  panel->transform.localScale = {0.0f, 0.0f, 1.0f};
  panel->SetActive(true);
  Show(_badge, false);
  // Offers the popup by itself once. The flag is cleared only when an advertisement is ready, so
  // an opening without one leaves the offer for a later visit.
  if (Prefs().GetInt(ConsString::FirstOpenShop, 1) == 1 && RewardAds::IsReady()) {
    Prefs().SetInt(ConsString::FirstOpenShop, 0);
    ActivePopupRewardPack();
  }
  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  // Reopening during a running animation would otherwise leave two tweens driving the same scale.
  tweens.KillTweens(panel);
  Handle<GameObject> target(panel);
  // Grows to 1.05 first, then settles at 1.0 once that tween completes.
  tweens.Scale(panel, 1.05f, 0.5f).SetEase(Ease::OutBack).OnComplete([target] {
    if (GameObject* p = target.Get())
      Runtime::Current().Service<TweenEngine>().Scale(p, 1.0f, 0.15f).SetEase(Ease::OutBack);
  });
  PlaceRewardButton();
  Show(_showPopupBtn, RewardButtonWanted());
}

void AccessoriesShop::CloseShop() {
  Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  Show(_panel, false);
}

void AccessoriesShop::SwitchPack() {
  // Set before ShowPage, which consults it to decide whether this grid owns the caption.
  _petTabShown = false;
  MoveTo(_highlight, kHighlightPack);
  if (Text* t = _switchPackTxt.Get()) t->color = Color{1, 1, 1, 1};
  if (Text* t = _switchPetTxt.Get()) t->color = kTabIdle;
  Show(_packGrid.content, true);
  Show(_petGrid.content, false);
  ShowPage(_packGrid, _packGrid.shownPage);
}

void AccessoriesShop::SwitchPet() {
  _petTabShown = true;
  MoveTo(_highlight, kHighlightPet);
  if (Text* t = _switchPetTxt.Get()) t->color = Color{1, 1, 1, 1};
  if (Text* t = _switchPackTxt.Get()) t->color = kTabIdle;
  Show(_packGrid.content, false);
  Show(_petGrid.content, true);
  ShowPage(_petGrid, _petGrid.shownPage);
}

void AccessoriesShop::PlaceRewardButton() {
  // Applies from the fourth owned pack on. ViewAds repeats the same threshold after a grant, so
  // change both together.
  if (Owned(false).size() > 3) MoveTo(_showPopupBtn, kRewardButtonLow);
}

// --- the reserved packs and the reward popup -------------------------------------------------

void AccessoriesShop::SetupDataPopupPack() {
  AccessoriesManager* accessories = AccessoriesManager::Instance();
  if (!accessories) return;
  // A reference, so the shuffle and the removal below alter the manager's own list.
  std::vector<int>& gamePlay = accessories->lstPackGamePlay;
  CustomMethod::Shuffle(gamePlay);
  PreferencesStore& prefs = Prefs();
  // The choice is made once and then reloaded. If the first shuffle gives 5, 2, 9, 7, packs 5, 2
  // and 9 are stored and 7 stays in the list; later starts load 5, 2 and 9 whatever the shuffle
  // yields.
  if (prefs.GetInt(ConsString::IsSetupListPackRewardShop, 0) != 0) {
    _indexPack1 = prefs.GetInt(ConsString::indexPack1, 0);
    _indexPack2 = prefs.GetInt(ConsString::indexPack2, 0);
    _indexPack3 = prefs.GetInt(ConsString::indexPack3, 0);
  } else if (gamePlay.size() >= 3) {
    _indexPack1 = gamePlay[0];
    _indexPack2 = gamePlay[1];
    _indexPack3 = gamePlay[2];
    prefs.SetInt(ConsString::indexPack1, _indexPack1);
    prefs.SetInt(ConsString::indexPack2, _indexPack2);
    prefs.SetInt(ConsString::indexPack3, _indexPack3);
    prefs.SetInt(ConsString::IsSetupListPackRewardShop, 1);
  } else {
    // With fewer than three candidates nothing is stored and the indices stay -1, so
    // ReservedChosen is false and a later start can try again.
    Show(_showPopupBtn, false);
    return;
  }
  // Kept back from the other level rewards until the list is next rebuilt.
  std::erase_if(gamePlay, [this](int pack) {
    return pack == _indexPack1 || pack == _indexPack2 || pack == _indexPack3;
  });
  if (OwnsAllReserved()) Show(_showPopupBtn, false);
}

bool AccessoriesShop::OwnsAllReserved() const {
  const std::vector<int> owned = Owned(false);
  return Contains(owned, _indexPack1) && Contains(owned, _indexPack2) &&
         Contains(owned, _indexPack3);
}

void AccessoriesShop::CheckStateButtonAds() {
  // Hidden until the poll's callback decides, so the button is not offered while the advertisement
  // status is unknown.
  Show(_showPopupBtn, false);
  Handle<AccessoriesShop> self(this);
  Master::WaitCheckAdsStatusRepeatAndDo(kAdPollPeriod, [self] {
    // Shown only while it has a pack to offer: the poll may end after the last reserved pack
    // came from elsewhere.
    if (AccessoriesShop* shop = self.Get()) Show(shop->_showPopupBtn, shop->RewardButtonWanted());
  });
}

void AccessoriesShop::ActivePopupRewardPack() {
  if (!ReservedChosen()) return;
  GameDataManager::SetCurProgressPopupShop(0);
  Show(_popup, true);
  Show(_panelCharacter, false);
  MoveTo(_tickImg, kOutOfSight);
  // A starting value only: the advertisement button is locked below until SelectPack records a
  // real choice.
  _currentPackIndex = _indexPack1;
  if (SkeletonGraphic* preview = _preview.Get()) {
    preview->SetAttachment(ConsString::FaceSkin, "");
    preview->SetAttachment(ConsString::BodySkin, "");
  }
  const std::array<int, 3> reserved = ReservedPacks();
  const GameDataManager* data = GameDataManager::Instance();
  const std::vector<int> owned = Owned(false);
  if (Button* ads = _viewAdsBtn.Get()) ads->interactable = false;
  for (int i = 0; i < 3; ++i) {
    // Packs already owned are faded and cannot be pressed, which keeps SelectPack from being
    // reached for them through their buttons.
    const bool have = Contains(owned, reserved[i]);
    if (Image* image = _itemImgs[i].Get()) {
      if (data) image->picture = data->GetSpritePack(reserved[i]);
      image->color = have ? kOwnedFaded : Color{1, 1, 1, 1};
    }
    if (Button* button = _packItems[i].Get()) button->interactable = !have;
  }
}

void AccessoriesShop::SelectPack(int slot) {
  // Guards the array accesses below, as the method is public and may be called without a button.
  if (slot < 0 || slot > 2) return;
  if (Button* ads = _viewAdsBtn.Get()) ads->interactable = true;
  MoveTo(_tickImg, {lstPosTick[slot], kTickY});
  _currentPackIndex = ReservedPacks()[slot];
  DressCharacter(_preview.Get(), _currentPackIndex);
}

void AccessoriesShop::Skip() {
  Show(_popup, false);
  Show(_panelCharacter, true);
}

// Passes one callback for a granted reward and one for failure. The popup closes right after the
// request, without waiting for either outcome.
void AccessoriesShop::ViewAds() {
  Handle<AccessoriesShop> self(this);
  RewardAds::Ask(
      [self] {
        // Logged before the handle check, so the success is counted even if the shop is gone.
        RewardAds::LogSuccess(kRewardPosition);
        AccessoriesShop* shop = self.Get();
        if (!shop) return;
        const int pack = shop->_currentPackIndex;
        // Set before AddPackCard, so that the new card receives the tick as it is created.
        GameDataManager::SetCurPack(pack);
        shop->AddPackCard(pack);
        shop->DressCharacter(shop->_character.Get(), pack);
        if (AccessoriesManager* accessories = AccessoriesManager::Instance())
          accessories->UnlockPack(pack);
        // Tells the other listeners about the new outfit; this shop's own change handler is
        // registered for the event as well.
        Runtime::Current().dispatcher.Send(ConsString::EventChangePack, pack);
        // Checked after UnlockPack, because the answer depends on the list of unlocked packs. If a
        // reserved pack is still missing, polling starts again for the next offer.
        if (shop->OwnsAllReserved())
          Show(shop->_showPopupBtn, false);
        else
          shop->CheckStateButtonAds();
        if (Owned(false).size() >= 4) MoveTo(shop->_showPopupBtn, kRewardButtonLow);
      },
      [self] {
        RewardAds::LogFailure(kRewardPosition);
        if (AccessoriesShop* shop = self.Get()) shop->CheckStateButtonAds();
      });
  Show(_panelCharacter, true);
  Show(_popup, false);
}

}  // namespace pq
