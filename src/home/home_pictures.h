#pragma once

namespace pq {

class Runtime;

/// Adds the home screen's own pictures to the picture library, once per runtime: the switch
/// pictures "switch_on" and "switch_off", "vibrate" of the settings panel and "draw_mode" of
/// the Draw-mode entry; the pictures of room building and of the first-run opening.
void RegisterHomePictures(Runtime& runtime);

}  // namespace pq
