/*
 * Keeps the home screen's league between visits, shows it as a list and pays its prize. Start
 * picks the saved league, a new one or a finished one whose reward waits, then offers that reward;
 * the list may open by itself shortly after. The steps share _league, which must be sorted before
 * ranks, rewards or rows are taken from it, because position is rank. The stored LeagueReward
 * carries the prize past the end of the day, and _rewardPending keeps it from being rewritten.
 * Rows are display copies, made anew at each opening.
 */
#include "rewards/league_manager.h"

#include "core/common.h"
#include "core/cons_string.h"
#include "core/custom_method.h"
#include "core/encodings/league_list_codec.h"
#include "core/game_data_manager.h"
#include "core/level_keys.h"
#include "core/master.h"
#include "platform/audio/audio_player.h"
#include "platform/clock/date_format.h"
#include "platform/clock/local_clock.h"
#include "platform/engine/content.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/store/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/tween_engine.h"
#include "rewards/effect_spin_wheel.h"
#include "rewards/league_rows.h"
#include "rewards/reward_payment.h"
#include "rewards/user_league.h"

namespace pq {
namespace {

constexpr const char* kRowTemplate = "League/UserLeague";

PreferencesStore& Prefs() { return Runtime::Current().Prefs(); }

void Show(const Handle<GameObject>& node, bool shown) {
  if (GameObject* n = node.Get()) n->SetActive(shown);
}

UserLeague* RowOn(const Handle<GameObject>& node) {
  GameObject* n = node.Get();
  return n ? n->GetComponent<UserLeague>() : nullptr;
}

/// Height of a node's centre on the canvas (y grows upwards).
float CanvasHeight(GameObject* node) {
  RectTransform* rect = node ? node->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->CanvasRect().Center().y : 0.0f;
}

}  // namespace

void LeagueManager::Bind(FieldReader& fields) {
  fields.Read("lstNameStr", lstNameStr);
  // Counted while the content is read, so a list that is too short is reported here and not first
  // noticed when a league is generated.
  const size_t names = league::SplitNames(lstNameStr).size();
  if (names < static_cast<size_t>(league::kOpponents))
    fields.Fail("lstNameStr", "needs at least " + std::to_string(league::kOpponents) +
                                  " opponent names, has " + std::to_string(names));
}

void LeagueManager::Start() {
  FindNodes();
  WireButtons();
  Handle<LeagueManager> self(this);
  _showListener = Runtime::Current().dispatcher.AddListener(ConsString::EventShowLeague, [self] {
    if (LeagueManager* league = self.Get()) league->ShowLeague();
  });
  // Has to run before CheckReward below, which depends on the _rewardPending it sets, and before
  // the delayed check, which shows the league it prepares.
  SetupDataFake();
  Master::WaitAndDo(
      kAppearDelay,
      [self] {
        if (LeagueManager* league = self.Get()) league->CheckLeagueAppear();
      },
      this);
  // Progress in either game is enough to remove the lock. The same threshold, there as a count of
  // wins, decides in CheckLeagueAppear whether the list opens.
  if (LevelKeys::LockLevel(GameType::Heroes) >= Common::ProgressAppearLeagueScore() ||
      LevelKeys::LockLevel(GameType::Draw) >= Common::ProgressAppearLeagueScore())
    if (GameObject* lock = Master::GetChildByName(nullptr, "LockLeague")) lock->SetActive(false);
  CheckReward();
}

void LeagueManager::OnDestroy() {
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    if (_showListener) rt->dispatcher.RemoveListener(*_showListener);
    // Wins added by AddPlayerWins and points from GrowOpponents change only the league in memory;
    // this writes them back.
    Save();
  }
  _showListener.reset();
}

void LeagueManager::FindNodes() {
  GameObject* root = gameObject();
  auto node = [root](const char* name) { return Handle<GameObject>(root->FindDeep(name)); };
  _panel = node("LeaguePanel");
  _warpList = node("WarpList");
  _popupReward = node("PopupReward");
  _contentTxt = node("ContentTxt");
  _rowBottom = node("UserLeagueBottom");
  _rowTop = node("UserLeagueTop");
  _markerBottom = node("BottomUserLeague");
  _markerTop = node("TopUserLeague");
}

void LeagueManager::WireButtons() {
  GameObject* root = gameObject();
  Handle<LeagueManager> self(this);
  auto wire = [root, self](const char* name, void (LeagueManager::*op)()) {
    GameObject* node = root->FindDeep(name);
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    // A missing button is logged and skipped, so the other one still gets its listener.
    if (!button) {
      Runtime::Current().log.Debug(std::string("league: no button \"") + name + "\"");
      return;
    }
    button->onClick.AddListener([self, op] {
      if (LeagueManager* league = self.Get()) (league->*op)();
    });
  };
  wire("CloseBtn", &LeagueManager::CloseLeague);
  wire("ReceiveRewardBtn", &LeagueManager::ReceiveReward);
}

DateTime LeagueManager::Now() const { return LocalClock(Runtime::Current()).Now(); }

std::string LeagueManager::Today() const { return FormatDate(Now()); }

// --- the league's data -----------------------------------------------------------------------

void LeagueManager::SetupDataFake() {
  const std::string today = Today();
  std::string start = Prefs().GetString(ConsString::TimeStartLeague, "");
  // A start day that cannot be read counts as no league yet.
  if (!start.empty() && !ParseDate(start)) start.clear();
  // Days are compared as text, so a start day other than today, even a later one after the clock
  // was set back, leads to the branches below.
  if (start == today) {
    if (!LoadSaved()) GenerateLeague();
  } else if (!start.empty() && Prefs().GetInt(ConsString::LeagueReward, 0) > 0) {
    // The league of an earlier day stays until its reward is taken.
    _rewardPending = true;
    // If the saved rows are lost, a generated league fills the list; the prize is unaffected,
    // since it is stored separately under LeagueReward.
    if (!LoadSaved()) GenerateLeague();
    league::SortByScore(_league);
    // Leaves before AddPlayerWins, which would put new wins into the finished league and overwrite
    // the stored prize.
    return;
  } else {
    Prefs().SetString(ConsString::TimeStartLeague, today);
    GenerateLeague();
  }
  AddPlayerWins();
}

bool LeagueManager::LoadSaved() {
  const std::string text = Prefs().GetString(ConsString::ListUserLeague, "");
  std::string fault;
  ListUserData saved = ParseLeagueList(text, &fault);
  // Text can parse without a fault and still lack rows or the player, so both checks must pass
  // before _league is replaced.
  if (fault.empty() && league::IsWhole(saved)) {
    _league = std::move(saved);
    return true;
  }
  if (fault.empty()) fault = "not 30 rows with one \"You\"";
  // The copy is made now because both callers answer false with GenerateLeague, whose Save
  // overwrites the original entry.
  Prefs().SetString(kUnreadableKey, text);
  Runtime::Current().log.Warning("league: the saved league cannot be read (" + fault +
                                 "); kept under " + kUnreadableKey + ", a new league starts");
  return false;
}

void LeagueManager::GenerateLeague() {
  std::vector<std::string> names = league::SplitNames(lstNameStr);
  // Shuffled so that a new league does not receive the names in their content order.
  CustomMethod::Shuffle(names);
  _league = league::Generate(names, GameDataManager::CurPack(), Runtime::Current().random);
  Save();
}

void LeagueManager::AddPlayerWins() {
  if (UserData* you = league::FindPlayer(_league)) {
    you->leagueScore += Common::LeagueScore();
    // This is still the reward of the last ranking; the wins just added affect it only when
    // ShowLeague ranks the rows again.
    Prefs().SetInt(ConsString::LeagueReward, you->curReward);
  }
  league::SortByScore(_league);
}

void LeagueManager::Save() {
  // An object destroyed before Start filled the league would otherwise replace the saved list with
  // an empty one.
  if (!_league.lstUserData.empty())
    Prefs().SetString(ConsString::ListUserLeague, FormatLeagueList(_league));
}

// --- the list --------------------------------------------------------------------------------

void LeagueManager::CheckLeagueAppear() {
  if (Common::LeagueScore() < Common::ProgressAppearLeagueScore()) return;
  ShowLeague();
  // Assigning through the call resets the shared counter itself, so the next automatic opening
  // needs the full number of wins again.
  Common::LeagueScore() = 0;
}

void LeagueManager::ShowLeague() {
  const std::string closed = Prefs().GetString(ConsString::TimeCloseLeague, "");
  const DateTime now = Now();
  // Never closed, or a moment that cannot be read, counts as closed just now.
  const DateTime since = ParseDateTime(closed).value_or(now);
  // Growth happens once per opening, however long the break: 29 minutes bring none, while 30 and
  // 300 minutes both bring a single round.
  if ((now - since).TotalMinutes() >= league::kGrowthBreakMinutes)
    league::GrowOpponents(_league, Runtime::Current().random);
  // Growth can change the order, so sorting follows it, and rewards come last because they depend
  // on position: rank 3 earns (30 - 3) × 100 = 2700.
  league::SortByScore(_league);
  league::RewardByRank(_league);
  // While a finished league's prize waits, its amount stays as it was offered, even if the growth
  // above moved the player to another rank.
  if (!_rewardPending)
    if (UserData* you = league::FindPlayer(_league))
      Prefs().SetInt(ConsString::LeagueReward, you->curReward);
  BuildRows();
  GameObject* panel = _panel.Get();
  if (!panel) return;
  panel->SetActive(true);
  TweenEngine& tweens = Runtime::Current().Service<TweenEngine>();
  // Reopening during the opening animation would leave two sequences scaling the panel. The new
  // one goes from 0 to 1.65 in 0.5 s, then back to 1.5 in 0.15 s.
  tweens.KillTweens(panel);
  panel->transform.localScale = {0.0f, 0.0f, 1.0f};
  panel->NotifyTransformChanged();
  Sequence open = tweens.CreateSequence(panel);
  open.Append(tweens.Scale(panel, kPanelOvershoot, 0.5f).SetEase(Ease::OutBack));
  open.Append(tweens.Scale(panel, kPanelScale, 0.15f).SetEase(Ease::OutBack));
}

void LeagueManager::BuildRows() {
  GameObject* list = _warpList.Get();
  for (const Handle<UserLeague>& row : _rows)
    if (UserLeague* r = row.Get()) {
      r->gameObject()->SetActive(false);  // out of the layout at once
      Runtime::Current().Destroy(r->gameObject());
    }
  _rows.clear();
  // Cleared together with the rows, so that if the return below is taken UpdatePinnedRows has no
  // row to follow.
  _playerRow = {};
  const Prefab* prefab = Master::LoadResourceTemplate(kRowTemplate);
  if (!list || !prefab) return;
  for (size_t i = 0; i < _league.lstUserData.size(); ++i) {
    GameObject* made = Runtime::Current().Instantiate(prefab, list);
    UserLeague* row = made ? made->GetComponent<UserLeague>() : nullptr;
    if (!row) continue;
    made->name = "UserLeague" + std::to_string(i + 1);
    // The list is already sorted, so index 0 is rank 1.
    row->SetupData(static_cast<int>(i) + 1, _league.lstUserData[i]);
    _rows.emplace_back(row);
    if (row->IsPlayer()) _playerRow = Handle<UserLeague>(row);
  }
  if (ScrollRect* scroll = list->GetComponentInParent<ScrollRect>()) scroll->FitContent();
  const int rank = league::PlayerRank(_league);
  if (UserData* you = league::FindPlayer(_league)) {
    // Both pinned copies get their content here, once per build; afterwards they are only shown or
    // hidden.
    if (UserLeague* bottom = RowOn(_rowBottom)) bottom->SetupData(rank, *you);
    if (UserLeague* top = RowOn(_rowTop)) top->SetupData(rank, *you);
  }
  UpdatePinnedRows();
}

// Scrolling moves the player's row at any time, so its place is compared in every update.
void LeagueManager::Update() { UpdatePinnedRows(); }

void LeagueManager::UpdatePinnedRows() {
  UserLeague* you = _playerRow.Get();
  if (!you) return;
  const float row = CanvasHeight(you->gameObject());
  // Heights grow upwards: with the row at 200, the bottom marker at 250 and the top marker at 900,
  // the bottom copy shows and the top one hides. Without a marker, its copy stays as it is.
  if (GameObject* marker = _markerBottom.Get()) Show(_rowBottom, row <= CanvasHeight(marker));
  if (GameObject* marker = _markerTop.Get()) Show(_rowTop, row >= CanvasHeight(marker));
}

void LeagueManager::CloseLeague() {
  Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  Prefs().SetString(ConsString::TimeCloseLeague, FormatDateTime(Now()));
  Show(_panel, false);
}

// --- the finished league's reward ------------------------------------------------------------

void LeagueManager::CheckReward() {
  if (!_rewardPending) return;
  // Read from the preferences, as in ReceiveReward, so the amount announced is the amount paid.
  const int reward = Prefs().GetInt(ConsString::LeagueReward, 0);
  if (GameObject* content = _contentTxt.Get())
    if (Text* text = content->GetComponentInChildren<Text>(true))
      text->SetText("The reward for the league is " + std::to_string(reward) + " coin");
  Show(_popupReward, true);
}

void LeagueManager::ReceiveReward() {
  Runtime::Current().Service<AudioPlayer>().PlayCue(ConsString::ClickBtnFx);
  // A further tap after the payment finds the flag cleared and only hides the popup.
  if (!_rewardPending) {
    Show(_popupReward, false);
    return;
  }
  _rewardPending = false;
  // Without the new start day, the next home visit would not recognise the league generated below
  // as today's.
  Prefs().SetString(ConsString::TimeStartLeague, Today());
  const int reward = Prefs().GetInt(ConsString::LeagueReward, 0);
  // Paid once: the reward is spent before the coins arrive.
  Prefs().SetInt(ConsString::LeagueReward, 0);
  reward_payment::AddToCounter(RewardType::Coin, reward);
  EffectSpinWheel::Show(gameObject(), RewardType::Coin, reward);
  Show(_popupReward, false);
  GenerateLeague();
  // SetupDataFake returned before adding wins, so those still counted go to the new league here.
  AddPlayerWins();
}

}  // namespace pq
