/*
 * Turns the state of the current advertisement into shapes, texts and press areas for one window
 * size, and routes presses back to the ads object. BuildAdsOverlay starts from a fresh overlay
 * each time and fills in either a full-screen advertisement or a banner. PressAdsOverlay then
 * needs the overlay that was built for what the player sees, since it tests against the rectangles
 * stored there.
 */
#include "platform/sdk/ads_overlay.h"

#include <algorithm>
#include <cmath>

namespace pq {
namespace {

constexpr Color kPanel = Color::Hex(0x141b2d);
constexpr Color kCard = Color::Hex(0x25314f);
constexpr Color kAccent = Color::Hex(0xffc83d);
constexpr Color kText = Color::Hex(0xffffff);
constexpr Color kSoftText = Color::Hex(0xb8c4e0);
constexpr Color kBanner = Color::Hex(0x2b7de9);

// Points on the border count as inside. A rectangle without width or height holds no point, so an
// empty close button cannot be hit, not even at its corner.
bool Inside(const Rect& r, Vec2 p) {
  return r.width > 0.0f && r.height > 0.0f && p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y &&
         p.y <= r.y + r.height;
}

void AddFullScreen(AdsOverlay& out, const AdPresentation& p, float w, float h) {
  // Positions are fractions of each side, while text and button sizes follow the shorter side, so
  // they keep their proportions in portrait and landscape.
  const float unit = std::min(w, h);
  out.coversGame = true;
  out.shapes.AddRect({w * 0.5f, h * 0.5f}, {w, h}, 0.0f, kPanel);
  out.shapes.AddRoundedRect({w * 0.5f, h * 0.45f}, {w * 0.84f, h * 0.42f}, unit * 0.05f, 0.0f,
                            kCard);
  const bool rewarded = p.kind == AdPresentation::Kind::RewardedVideo;
  out.texts.push_back({"Advertisement", {w * 0.5f, h * 0.32f}, unit * 0.09f, kText, true});
  out.texts.push_back({rewarded ? "Rewarded video" : "Interstitial",
                       {w * 0.5f, h * 0.39f},
                       unit * 0.05f,
                       kSoftText,
                       false});

  const Vec2 dial{w * 0.5f, h * 0.52f};
  const float radius = unit * 0.11f;
  if (p.remainingSeconds > 0.0) {
    // Rounds up, so 4.2 shows 5 and 0.3 shows 1; the count does not reach 0 while time is still
    // left.
    const int seconds = static_cast<int>(std::ceil(p.remainingSeconds));
    out.shapes.AddRing(dial, radius, unit * 0.015f, kAccent, 48);
    out.texts.push_back({std::to_string(seconds), dial, unit * 0.1f, kAccent, true});
    if (rewarded)
      out.texts.push_back({"Your reward comes when the video ends",
                           {w * 0.5f, h * 0.62f},
                           unit * 0.04f,
                           kSoftText,
                           false});
    // Leaves before the close button is set: while the countdown runs, presses are swallowed
    // through coversGame but cannot close the advertisement.
    return;
  }
  out.texts.push_back(
      {rewarded ? "Reward earned" : "Thanks for watching", dial, unit * 0.06f, kAccent, true});
  // The close button in the top-right corner.
  const float size = std::max(unit * 0.12f, 48.0f);
  const float margin = unit * 0.04f;
  // With y growing downwards, a 1080 x 1920 window gives size 129.6 and margin 43.2, so the button
  // starts at x = 907.2, y = 43.2.
  out.closeButton = {w - margin - size, margin, size, size};
  const Vec2 c{out.closeButton.x + size * 0.5f, out.closeButton.y + size * 0.5f};
  out.shapes.AddCircle(c, size * 0.5f, kAccent, 40);
  const float arm = size * 0.22f;
  out.shapes.AddLine({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, size * 0.09f, kPanel);
  out.shapes.AddLine({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, size * 0.09f, kPanel);
}

void AddBanner(AdsOverlay& out, float w, float h) {
  // Takes 7% of the height but at least 50: a height of 1920 gives 134.4, while 600 would give 42
  // and is raised to 50.
  const float height = std::max(h * 0.07f, 50.0f);
  out.banner = {0.0f, h - height, w, height};
  out.shapes.AddRect({w * 0.5f, h - height * 0.5f}, {w, height}, 0.0f, kBanner);
  out.texts.push_back(
      {"Advertisement", {w * 0.5f, h - height * 0.5f}, height * 0.45f, kText, true});
}

}  // namespace

AdsOverlay BuildAdsOverlay(const AdPresentation& presentation, bool bannerShown, int width,
                           int height) {
  AdsOverlay out;
  // A window side of 0 or less counts as 1, so the layout never works with empty or negative
  // sizes.
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  // A full-screen advertisement wins over the banner, which is left out entirely until it has
  // gone.
  if (presentation.kind != AdPresentation::Kind::None)
    AddFullScreen(out, presentation, w, h);
  else if (bannerShown)
    AddBanner(out, w, h);
  return out;
}

// True means the press was used up and should not reach the game. Besides the close button, that
// holds anywhere under a full-screen advertisement; a press on the banner gets no handling of its
// own here.
bool PressAdsOverlay(AdsStandIn& ads, const AdsOverlay& overlay, Vec2 point) {
  if (Inside(overlay.closeButton, point)) {
    ads.CloseByPlayer();
    return true;
  }
  return overlay.coversGame;
}

}  // namespace pq
