#pragma once

#include "platform/engine/math.h"
#include "platform/sdk/ads_stand_in.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

#include <string>
#include <vector>

namespace pq {

/// One line of text of the advertisement overlay, centred on `center`.
struct AdsOverlayText {
  std::string text;
  Vec2 center;
  float pixelSize = 32.0f;
  Color color;
  bool bold = false;
};

/// What the window draws over the game for the ads stand-in, in screen pixels with the origin
/// at the top left and y growing downwards (the window's own coordinates):
/// - while an advertisement is on screen: a full-screen panel that hides the game, the caption
///   "Advertisement" and the countdown; once it is over, a close button;
/// - otherwise, while the banner is displayed: a strip along the bottom edge.
/// Shapes first, then the texts on top of them.
struct AdsOverlay {
  DrawList shapes;
  std::vector<AdsOverlayText> texts;
  /// True while the panel covers the game: the game must not get the pointer meanwhile.
  bool coversGame = false;
  /// The close button (x, y is its top-left corner); empty (zero size) while there is none.
  Rect closeButton;
  /// The banner strip; empty while there is none.
  Rect banner;
};

/// Builds the overlay of this frame for a screen of `width` × `height` pixels.
AdsOverlay BuildAdsOverlay(const AdPresentation& presentation, bool bannerShown, int width,
                           int height);
/// The overlay of the stand-in as it is now.
inline AdsOverlay BuildAdsOverlay(const AdsStandIn& ads, int width, int height) {
  return BuildAdsOverlay(ads.Presentation(), ads.IsBannerShown(), width, height);
}

/// A press at `point` (screen pixels) on the overlay: on the close button it closes the
/// advertisement (`CloseByPlayer`). True when the overlay took the press, which the game must
/// then not see (any press while the panel covers the game).
bool PressAdsOverlay(AdsStandIn& ads, const AdsOverlay& overlay, Vec2 point);

}  // namespace pq
