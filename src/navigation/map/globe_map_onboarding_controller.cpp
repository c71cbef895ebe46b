/*
 * Decides which first-time hints the map shows. Counts and taps of the banner live in the stored
 * settings, so they outlast a visit. For the gift tooltip, Beat asks GiftTooltip to look for the
 * post office in the current district; its event comes back to the controller, which applies the
 * stricter rules before it raises OnGiftTooltipShouldAppear.
 */
#include "navigation/map/globe_map_onboarding_controller.h"

#include "analytics/metrics/local_app_metrics.h"
#include "engine/storage/settings.h"
#include "frontend/onboarding/onboarding.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/globe_map_controller.h"
#include "online/gifts/gift_service_manager.h"

namespace kivo {

namespace {

constexpr int kTooltipBeatInterval = 4;

}  // namespace

void GlobeMapFTUEBannerPersist::RegisterTap() { Settings::SetInt(playerPrefsDontShowAgainKey, 1); }

bool GlobeMapFTUEBannerPersist::HasBeenTapped() const { return Settings::GetInt(playerPrefsDontShowAgainKey, 0) != 0; }

void GlobeMapFTUEBannerPersist::IncrementShownCount() {
  Settings::SetInt(playerPrefsShowCountKey, Settings::GetInt(playerPrefsShowCountKey, 0) + 1);
}

bool GlobeMapFTUEBannerPersist::HasBeenHidden() const {
  return HasBeenTapped() || Settings::GetInt(playerPrefsShowCountKey, 0) > maxShowCount;
}

GlobeMapOnboardingController::GlobeMapOnboardingController() {
  GiftTooltip.OnShouldAppear.Add(this, &GlobeMapOnboardingController::HandleGiftTooltipShouldAppear);
}

void GlobeMapOnboardingController::HandleGiftTooltipShouldAppear() {
  if (ShouldShowGiftTooltip()) OnGiftTooltipShouldAppear();
}

bool GlobeMapOnboardingController::IsFirstTimeOnMap() const {
  // A count of 0 isn't a first visit, so the present load must be counted before this is asked.
  return LocalAppMetrics::GetSceneLoadCount(kMapSceneName) == 1;
}

bool GlobeMapOnboardingController::ShouldShowHomeButton() const {
  return Onboarding::ShouldPlayFTUE() ? !IsFirstTimeOnMap() : true;
}

bool GlobeMapOnboardingController::ShouldShowCCShortcutButton() const {
  return Onboarding::ShouldPlayFTUE() ? !IsFirstTimeOnMap() : true;
}

bool GlobeMapOnboardingController::ShouldShowCCShortcutBanner() const {
  if (Onboarding::ShouldPlayFTUE() && IsFirstTimeOnMap()) return false;
  return !ccShortcutBanner.HasBeenHidden();
}

bool GlobeMapOnboardingController::ShouldShowGiftTooltip() const {
  // The banner goes first: while it may still show, the tooltip is held back.
  if (IsFirstTimeOnMap() || ShouldShowCCShortcutBanner() || !Onboarding::ShouldShowGiftTooltip()) return false;
  return HasUnlockableGifts();
}

bool GlobeMapOnboardingController::HasUnlockableGifts() { return GiftServiceManager::HasUnlockableGifts(); }

void GlobeMapOnboardingController::Beat(int beatCount) {
  // Beats 0, 4, 8 and so on pass, and none while the globe scrolls.
  if (beatCount % kTooltipBeatInterval != 0 || IsScrolling) return;
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  if (!controller || controller->UnlockedDistricts.empty()) return;
  GiftTooltip.CheckGiftTooltipShouldAppear(controller->GetCurrentDistrict());
}

void GlobeMapOnboardingController::GiftTooltipController::CheckGiftTooltipShouldAppear(const Ref<District>& district) {
  if (!Onboarding::ShouldShowGiftTooltip() || !HasUnlockableGifts() || !district) return;
  for (const Ref<Building>& building : district->DefaultBuildings) {
    if (building && building->Name() == NAME_OF_POST_OFFICE_BUILDING && postOfficeTooltipAnchor) {
      // Nothing records that the event was raised, so it comes again at later checks while the
      // conditions hold; listeners must cope with repeats.
      OnShouldAppear();
      return;
    }
  }
}

}  // namespace kivo
