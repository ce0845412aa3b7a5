#pragma once

namespace pq {

/// The browser game's profile folder. The page mounts it on the browser's IndexedDB (IDBFS)
/// and fills it with what the browser kept before the game starts (web/profile.js, which
/// names the same folder).
inline constexpr const char* kBrowserProfileDir = "/profile";

/// Makes every SQLite connection opened from now on mark the profile as changed when it
/// commits a write. Call once, before the preferences store and the service log are opened.
void WatchProfileWrites();

/// Copies the profile folder to IndexedDB when a write committed since the last copy. Called
/// once a frame, so the writes of one frame (a batch) are saved together; the page also saves
/// when it is hidden or closed. A copy still under way is followed by another, never overlapped.
void SaveProfileIfChanged();

}  // namespace pq
