/*
 * Makes the home screen's reward components creatable from scene content and supplies the
 * calendar's card pictures. The components are registered by type name on each call, the pictures
 * only when the library lacks them. All four pictures come from DayCard, which stacks rounded
 * rectangles in different colours.
 */
#include "rewards/home_rewards.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/picture_library.h"
#include "rewards/daily_reward.h"
#include "rewards/daily_reward_popup.h"
#include "rewards/league_manager.h"
#include "rewards/login_time_reward.h"
#include "rewards/user_league.h"

namespace pq {
namespace {

/// A day card: a rounded card with a lighter face; the enabled ones glow gold.
void DayCard(DrawList& l, Color edge, Color face, bool glow) {
  // Painted first and slightly larger than the card (1.0 against 0.94), so the glow shows only as
  // a rim around it.
  if (glow) l.AddRoundedRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.16f, 0.0f, Color::Hex(0xffe082, 0.9f));
  l.AddRoundedRect({0.0f, -0.015f}, {0.94f, 0.94f}, 0.14f, 0.0f, Color{0, 0, 0, 0.18f});
  l.AddRoundedRect({0.0f, 0.0f}, {0.94f, 0.94f}, 0.14f, 0.0f, edge);
  // Smaller than the edge layer and shifted by 0.02, so the edge colour stays visible as an uneven
  // border.
  l.AddRoundedRect({0.0f, 0.02f}, {0.86f, 0.86f}, 0.11f, 0.0f, face);
}

}  // namespace

void RegisterHomeRewards(Runtime& runtime) {
  ComponentRegistry& registry = runtime.registry;
  registry.Register<DailyRewardPopup>("DailyRewardPopup");
  registry.Register<DailyReward>("DailyReward");
  registry.Register<LoginTimeReward>("LoginTimeReward");
  registry.Register<LeagueManager>("LeagueManager");
  registry.Register<UserLeague>("UserLeague");
  PictureLibrary& library = runtime.Service<PictureLibrary>();
  // The first picture stands for all four: a library that already has this name gets none of the
  // others from here.
  if (library.Has("daily_card")) return;
  const Vec2 size{240.0f, 240.0f};
  library.Register("daily_card", size, [](DrawList& l) {
    DayCard(l, Color::Hex(0xc9b48f), Color::Hex(0xf6ecd8), false);
  });
  library.Register("daily_card_on", size, [](DrawList& l) {
    DayCard(l, Color::Hex(0xf2a900), Color::Hex(0xfff3c4), true);
  });
  library.Register("daily_card_d7", size, [](DrawList& l) {
    DayCard(l, Color::Hex(0x9c6ad0), Color::Hex(0xefe3fb), false);
  });
  library.Register("daily_card_d7_on", size, [](DrawList& l) {
    DayCard(l, Color::Hex(0xf2a900), Color::Hex(0xffe9a8), true);
  });
}

}  // namespace pq
