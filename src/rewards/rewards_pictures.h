#pragma once

namespace pq {

class Runtime;

/// The reward features' own pictures: "spin_wheel" (eight segments, segment k centred k × 45°
/// counter-clockwise from the top), "wheel_pointer", "rays" (the celebration's turning burst)
/// and the die faces "dice_1" … "dice_6". Registered once per runtime.
void RegisterRewardsPictures(Runtime& runtime);

}  // namespace pq
