#pragma once

namespace pq {

class ComponentRegistry;

/// Registers the components of advertisements, reminders and social start-up
/// ("AdsControl", "LocalPushNotification", "SocialSetup") for scene content.
void RegisterAdsContent(ComponentRegistry& registry);

}  // namespace pq
