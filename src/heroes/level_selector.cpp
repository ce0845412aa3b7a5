/*
 * Turns a page index and a button slot into a level number, and lets the saved unlock level decide
 * how that number is drawn and whether a press on it starts anything. SetupData must run first: it
 * collects the buttons that ShowLevelItemInfo draws and hooks up their presses. After that,
 * currentPage is the shared state: the arrows change it and redraw, and LoadLevel reads it at the
 * moment of the press. The unlock level is read afresh on each redraw and press, so progress made
 * in between is picked up.
 */
#include "heroes/level_selector.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/level_keys.h"
#include "core/scene_flow.h"
#include "platform/audio/audio_player.h"
#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/picture_library.h"
#include "platform/ui/text.h"

namespace pq {
namespace {

void PlayClick() { Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx); }

// A missing node or one without a Button is skipped silently, so optional buttons such as the
// arrows can be left out of the content.
void AddClick(const Handle<GameObject>& node, std::function<void()> action) {
  GameObject* o = node.Get();
  if (Button* button = o ? o->GetComponent<Button>() : nullptr)
    button->onClick.AddListener(std::move(action));
}

/// The level buttons' two faces: a gold tile for an open level, a slate one with a padlock.
void RegisterTilePictures(PictureLibrary& library) {
  // The two registered names match the defaults of unlockLevel and lockLevel; renaming a picture
  // here means changing those defaults and any content that names it.
  library.Register("level_tile_open", {160, 160}, [](DrawList& l) {
    l.AddRoundedRect({0.0f, -0.02f}, {0.96f, 0.94f}, 0.18f, 0.0f, Color::Hex(0xc98a12));
    l.AddRoundedRect({0.0f, 0.02f}, {0.96f, 0.92f}, 0.18f, 0.0f, Color::Hex(0xf6b93b));
    l.AddRoundedRect({0.0f, 0.2f}, {0.8f, 0.34f}, 0.14f, 0.0f, Color::Hex(0xffd978));
  });
  library.Register("level_tile_locked", {160, 160}, [](DrawList& l) {
    l.AddRoundedRect({0.0f, -0.02f}, {0.96f, 0.94f}, 0.18f, 0.0f, Color::Hex(0x2f3745));
    l.AddRoundedRect({0.0f, 0.02f}, {0.96f, 0.92f}, 0.18f, 0.0f, Color::Hex(0x4b5563));
    // A small padlock in the lower right corner, so the number stays readable.
    l.AddRing({0.33f, -0.25f}, 0.06f, 0.03f, Color::Hex(0xcbd5e1), 20);
    l.AddRoundedRect({0.33f, -0.33f}, {0.2f, 0.15f}, 0.03f, 0.0f, Color::Hex(0xcbd5e1));
  });
}

}  // namespace

void LevelSelector::Bind(FieldReader& fields) {
  fields.Read("totalPageHeroes", totalPageHeroes);
  fields.Read("totalPageDraw", totalPageDraw);
  fields.ReadComponent("pageText", pageText);
  fields.Read("nextPageButton", _nextPageButton);
  fields.Read("prePageButton", _prePageButton);
  fields.Read("unlockLevel", unlockLevel);
  fields.Read("lockLevel", lockLevel);
  fields.Read("openButton", _openButton);
  fields.Read("closeButton", _closeButton);
  if (totalPageHeroes < 1) fields.Fail("totalPageHeroes", "expected 1 or more pages");
  if (totalPageDraw < 1) fields.Fail("totalPageDraw", "expected 1 or more pages");
}

int LevelSelector::UnlockedLevel() { return LevelKeys::LockLevel(Common::TypeGame()); }

// Both the dimming of the next arrow and the stop in NextPage use this count, so they agree on
// which page is last.
int LevelSelector::PageCount() const {
  return Common::TypeGame() == GameType::Heroes ? totalPageHeroes : totalPageDraw;
}

void LevelSelector::Awake() {
  RegisterTilePictures(Runtime::Current().Service<PictureLibrary>());
  // Integer division gives the zero-based page: with level 25 unlocked, 25 / 20 = 1, the page that
  // shows 21 to 40.
  currentPage = UnlockedLevel() / kOpeningPageSize;
  // Without an open button the list stays visible and unwired here; whoever shows it has to call
  // SetupData and ShowLevelItemInfo.
  if (!_openButton) return;
  // Hidden before the first frame, so the first press on the screen cannot land on it.
  SetupData();
  Handle<LevelSelector> self(this);
  // The open and close buttons are separate nodes named by the content, so their listeners hold a
  // handle and do nothing once this selector is gone.
  AddClick(_openButton, [self] {
    if (self) self->Open();
  });
  AddClick(_closeButton, [self] {
    if (self) self->Close();
  });
  gameObject()->SetActive(false);
}

void LevelSelector::Open() {
  PlayClick();
  // Redrawn before it is shown, so the panel appears with the current locks and not those of its
  // last visit.
  ShowLevelItemInfo();
  gameObject()->SetActive(true);
}

void LevelSelector::Close() {
  PlayClick();
  gameObject()->SetActive(false);
}

void LevelSelector::SetupData() {
  GameObject* holder = gameObject()->FindDeep("Holder");
  if (!holder) {
    Runtime::Current().log.Error("LevelSelector \"" + gameObject()->name +
                                 "\": no \"Holder\" node");
    return;
  }
  // The list takes the real child count in place of the initial 20, and that count is the page
  // size used for level numbers.
  levelItemLst.assign(holder->ChildCount(), Handle<GameObject>());
  for (size_t i = 0; i < holder->ChildCount(); ++i)
    levelItemLst[i] = Handle<GameObject>(holder->Child(i));
  // Repeated calls refresh the handles but must not add listeners again, or one press on an arrow
  // would turn two pages.
  if (_wired) return;
  _wired = true;
  for (size_t i = 0; i < levelItemLst.size(); ++i) {
    int slot = static_cast<int>(i) + 1;
    AddClick(levelItemLst[i], [this, slot] { LoadLevel(slot); });
  }
  AddClick(_nextPageButton, [this] { NextPage(); });
  AddClick(_prePageButton, [this] { PrePage(); });
}

void LevelSelector::ShowLevelItemInfo() {
  if (Text* caption = pageText.Get()) caption->SetText("PAGE " + std::to_string(currentPage + 1));
  int unlocked = UnlockedLevel();
  int slots = static_cast<int>(levelItemLst.size());
  for (int i = 0; i < slots; ++i) {
    GameObject* item = levelItemLst[i].Get();
    if (!item) continue;
    // Counted wide: the page of the very last level number runs past the largest int.
    const long long n = static_cast<long long>(currentPage) * slots + i + 1;
    if (GameObject* label = item->Find("LevelText"))
      if (Text* text = label->GetComponent<Text>()) text->SetText(std::to_string(n));
    if (GameObject* panel = item->Find("Panel"))
      if (Image* image = panel->GetComponent<Image>())
        image->picture = n > unlocked ? lockLevel : unlockLevel;
  }
  // An arrow that has no page to go to is drawn dimmed.
  auto dim = [](const Handle<GameObject>& arrow, bool stops) {
    if (GameObject* o = arrow.Get())
      if (Button* button = o->GetComponent<Button>()) button->interactable = !stops;
  };
  // With 5 pages, the previous arrow is dimmed on page index 0 and the next arrow on index 4.
  dim(_prePageButton, currentPage <= 0);
  dim(_nextPageButton, currentPage >= PageCount() - 1);
}

void LevelSelector::LoadLevel(int _level) {
  const long long wide =
      _level + static_cast<long long>(currentPage) * static_cast<long long>(levelItemLst.size());
  // Locked levels are refused here, whatever picture the button shows. On page index 1 with 20
  // buttons, slot 5 gives 5 + 1 * 20 = 25, which needs level 25 unlocked. Passing this test also
  // proves that the number fits an int, so the narrowing below loses nothing.
  if (wide > UnlockedLevel()) return;
  const int n = static_cast<int>(wide);
  PlayClick();
  if (onLoadLevel) {
    onLoadLevel(n);
  } else {
    SceneFlow::StartLevel(Common::TypeGame(), n);
  }
}

void LevelSelector::NextPage() {
  // The page limit is checked here as well as shown by the dimmed arrow, because NextPage is
  // public and can be called without a button.
  if (currentPage >= PageCount() - 1) return;
  PlayClick();
  currentPage += 1;
  ShowLevelItemInfo();
}

void LevelSelector::PrePage() {
  if (currentPage <= 0) return;
  PlayClick();
  currentPage -= 1;
  ShowLevelItemInfo();
}

void LevelSelector::LoadLevelDraw(int /*level*/) {}

}  // namespace pq
