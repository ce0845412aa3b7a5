/*
 * Sets up a fresh installation's saved values and connects the home screen's two play buttons and
 * progress text. Awake writes the first-run values before Start reads the unlocked levels for the
 * label. Button presses go through PlayMode to SceneFlow, which decides whether a level may start.
 */
#include "core/plain_screens.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "core/scene_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace pq {

void BindButton(GameObject* root, const std::string& buttonName, std::function<void()> action) {
  GameObject* node = Master::GetChildByName(root, buttonName);
  // A missing node and a node without a Button component both end in the same log line.
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  if (!button) {
    Runtime::Current().log.Debug("no button \"" + buttonName + "\" to bind");
    return;
  }
  button->onClick.AddListener(std::move(action));
}

// Unlike BindButton, a missing label is passed over without a log line.
void SetLabel(GameObject* root, const std::string& labelName, const std::string& text) {
  GameObject* node = Master::GetChildByName(root, labelName);
  if (Text* label = node ? node->GetComponent<Text>() : nullptr) label->SetText(text);
}

void PlainHomeScreen::Awake() { WriteHomeFirstRunValues(); }

void WriteHomeFirstRunValues() {
  PreferencesStore& prefs = Runtime::Current().Prefs();
  // StartGame is the marker for a finished first run: a missing key reads as 0 and lets the writes
  // through, while the 1 stored below makes later calls return here and keeps the player's coins,
  // lives and levels from being reset.
  if (prefs.GetInt(ConsString::StartGame, 0) != 0) return;
  prefs.SetInt(ConsString::StartGame, 1);
  prefs.SetInt(ConsString::Life, 3);
  prefs.SetInt(ConsString::Sound, 1);
  prefs.SetInt(ConsString::Music, 1);
  prefs.SetInt(ConsString::Vir, 1);
  LevelKeys::SetLockLevel(GameType::Heroes, 1);
  LevelKeys::SetLockLevel(GameType::Draw, 1);
  LevelKeys::SetCurrentLevel(GameType::Heroes, 1);
  LevelKeys::SetCurrentLevel(GameType::Draw, 1);
  prefs.SetInt(ConsString::TotalCoin, 200);
}

void PlainHomeScreen::Start() {
  // The handlers capture a handle instead of this, so a press that arrives after the screen is
  // destroyed tests false and does nothing.
  Handle<PlainHomeScreen> self(this);
  BindButton(gameObject(), "PlayHeroesBtn", [self] {
    if (self) self->PlayMode(GameType::Heroes);
  });
  BindButton(gameObject(), "PlayDrawBtn", [self] {
    if (self) self->PlayMode(GameType::Draw);
  });
  // With Heroes unlocked to 4 and Draw to 2, the label reads "Rescue 4   Revenge 2". It is written
  // once, at start.
  SetLabel(gameObject(), "ProgressLabel",
           "Rescue " + std::to_string(LevelKeys::LockLevel(GameType::Heroes)) + "   Revenge " +
               std::to_string(LevelKeys::LockLevel(GameType::Draw)));
}

void PlainHomeScreen::PlayMode(GameType mode) { SceneFlow::PlayMode(mode); }

void PlainHomeScreen::PlayLevel(GameType mode, int level) { SceneFlow::StartLevel(mode, level); }

}  // namespace pq
