// The settings and for-parents tiles open what they lead to only behind the two-finger swipe gate.

#include "analytics/growtool/analytics.h"
#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "analytics/settings/android_settings.h"
#include "core/platform/product_info.h"
#include "engine/data/resources.h"
#include "engine/scene/game_object.h"
#include "frontend/gates/parental_lock.h"

namespace kivo::KivoGrowTool {

namespace {

// Gives a new instance of the loaded resource, or null when it cannot be loaded. The two tap
// handlers hold it until the lock reports back, and their callbacks then destroy it.
Ref<GameObject> MakeGestureSetup() {
  const Ref<GameObject> setup = Resources::Load<GameObject>(ParentalLock::kGestureSetupPath);
  return setup ? Instantiate(setup) : nullptr;
}

}  // namespace

// The disableGui here is undone by enableGui at the head of OnLockClosed, so the two calls must
// stay paired for both outcomes of the lock.
void Controller::OnSettingsTap() {
  const Ref<GameObject> setup = MakeGestureSetup();
  disableGui();
  Analytics().TrackEvent(KivoPlatform::MixpanelConstants::EventSettingsClicksHomeScreenIcon);
  const Ref<Controller> self = this;
  ParentalLock::Show([self, setup](bool success) {
    if (self) self->OnLockClosed(success, true);
    if (setup) DestroyImmediate(setup);
  });
}

void Controller::OnParentsTap() {
  Analytics().TrackEvent(KivoPlatform::MixpanelConstants::EventForParentsClicksHomeScreenIcon);
  const Ref<GameObject> setup = MakeGestureSetup();
  disableGui();
  const Ref<Controller> self = this;
  ParentalLock::Show([self, setup](bool success) {
    if (self) self->OnLockClosed(success, false);
    if (setup) DestroyImmediate(setup);
  });
}

// Runs for both outcomes: the GUI is enabled and the impression tracked before a failed unlock
// returns, so a refusal at the settings tile is still recorded, with unlocks "no" and context
// "settings".
void Controller::OnLockClosed(bool success, bool forSettings) {
  enableGui();
  EventProperties properties;
  properties["unlocks"] = std::string(success ? "yes" : "no");
  properties["context"] = std::string(forSettings ? "settings" : "for parents");
  Analytics().TrackEvent("Lock Screen - Impression", &properties);
  if (!success) return;
  // Settings open without asking for a product here; the parents page needs one for its address,
  // so without a product nothing opens.
  if (forSettings) {
    Native().ShowSettings(AndroidSettings::GetSettingsString());
  } else if (const kivo::ProductInfo* product = ProductInfo()) {
    Native().OpenParentsWebView(product->ParentsUrl, false);
  }
}

}  // namespace kivo::KivoGrowTool
