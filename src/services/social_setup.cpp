#include "services/social_setup.h"

#include "platform/engine/runtime.h"
#include "platform/sdk/social.h"
#include "services/service_hub.h"

namespace pq {
namespace {

Social* CurrentSocial() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? &rt->Service<ServiceHub>().GetSocial() : nullptr;
}

/// The SDK may cover the game at any moment, whatever scene is open, so the handler holds
/// nothing of the component that installed it.
void OnHideOrShow(bool isShown) {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->time.timeScale = isShown ? 1.0f : 0.0f;
}

void OnInitialized() {
  Social* social = CurrentSocial();
  if (!social) return;
  if (social->IsInitialized())
    social->ActivateApp();
  else
    Runtime::Current().log.Debug("social SDK failed to initialise");
}

}  // namespace

void SocialSetup::Awake() {
  Social& social = Runtime::Current().Service<ServiceHub>().GetSocial();
  if (social.IsInitialized()) {
    // Hands over the hide-or-show handler only; the SDK is running already.
    social.Initialize({}, &OnHideOrShow);
    social.ActivateApp();
    return;
  }
  social.Initialize(&OnInitialized, &OnHideOrShow);
}

}  // namespace pq
