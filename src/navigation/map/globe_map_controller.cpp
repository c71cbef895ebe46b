/*
 * Ties the globe map's scroller, districts, animations and first-time rules together. The setup
 * component runs at order -50 and the controller at -40, so the onboarding controller is already
 * set when Awake builds the districts through UpdateUnlockedDistricts. From then on Update steps
 * scroll, districts and skew in that order. EnterScene leaves the map: it asks the listeners for a
 * delay, saves the district, freezes the globe and starts the load.
 */
#include "navigation/map/globe_map_controller.h"

#include "core/app/game_manager.h"
#include "core/audio/music/map_music.h"
#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "frontend/onboarding/onboarding.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/globe_map_district_manager.h"
#include "navigation/map/globe_map_onboarding_controller.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/globe_map_sky.h"
#include "navigation/map/globe_map_ui.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_quick_navigation.h"
#include "navigation/map/skewable_map_object.h"
#include "scenes/entries/home_button.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

namespace {

// The district manager reads this setting through its own copy of the string, so the two must
// change together.
constexpr const char* kLastVisitedKey = "KivoZellLastVisitedDistrict";
// The first-time flow that would take a new player straight in; it stays off while onboarding does.
constexpr const char* kOnboardingDistrict = "Hometown";
constexpr const char* kOnboardingLocation = "Home";

}  // namespace

REGISTER_COMPONENT(GlobeMapController, Behaviour, DistrictManager, AnimationManager, SkewableObjectManager, Scroller,
                   QuickNavigation, SkyController, mapMusic, homeButton);
REGISTER_COMPONENT(GlobeMapMVCSetup, Behaviour, globeMapController, globeMapDistrictManager, globeMapUI, music);

// Before Awake has run, the scene is searched, inactive objects included. The result is not
// stored, so each such call searches again.
Ref<GlobeMapController> GlobeMapController::GetInstance() {
  if (instance) return instance;
  return FindInScene<GlobeMapController>(Inactive::Include);
}

void GlobeMapController::SetLastVisitedDistrict(const Ref<District>& district) {
  if (!district) return;
  Settings::SetString(kLastVisitedKey, district->Name);
  Settings::Save();
}

// Init and the quick navigation's MapController must be set before UpdateUnlockedDistricts,
// because reloading the map reads the district list back through this controller.
void GlobeMapController::Awake() {
  instance = this;
  if (AnimationManager) AnimationManager->Create();
  if (DistrictManager) DistrictManager->Init(this);
  if (QuickNavigation) QuickNavigation->MapController = this;
  UpdateUnlockedDistricts(false);
  if (homeButton) homeButton->ActionDelegate = Tied(this, [this] { UpdateLastVisitedDistrict(); });
  if (Scroller) {
    Scroller->OnScrollStart.Add(this, &GlobeMapController::HandleScrollStart);
    Scroller->OnScrollEnd.Add(this, &GlobeMapController::HandleScrollEnd);
  }
  if (AnimationManager) AnimationManager->AnimationFinished.Add(this, &GlobeMapController::OnMapAnimationFinished);
}

// Waits for Start so that the districts built during Awake are already in the scene when the
// containers are gathered.
void GlobeMapController::Start() {
  for (const Ref<ComponentContainer>& container : FindAllInScene<ComponentContainer>()) {
    ZellSerialization::SetupDepth(container);
  }
}

void GlobeMapController::HandleScrollStart() {
  if (onboardingController) onboardingController->NotifyStartScrolling();
}

void GlobeMapController::HandleScrollEnd() {
  // GetCurrentDistrict takes a modulo by the number of districts, so an empty list has to be
  // caught first.
  const Ref<District> district = UnlockedDistricts.empty() ? nullptr : GetCurrentDistrict();
  if (district && onboardingController) onboardingController->NotifyFinishScrollToDistrict(district);
}

void GlobeMapController::Update() {
  // While an animation step runs, the globe takes no scroll, loop or skew steps, so nothing here
  // competes with the animation for its position.
  if (AnimationManager && AnimationManager->IsRunningAnimationStep()) return;
  if (Scroller) Scroller->UpdateScroll();
  if (DistrictManager) DistrictManager->UpdateDistricts();
  if (SkewableObjectManager) SkewableObjectManager->UpdateSkew();
}

// Saves on pause because a paused app may be closed without another chance to do so.
void GlobeMapController::OnPause(bool paused) {
  if (paused && !UnlockedDistricts.empty() && DistrictManager) SetLastVisitedDistrict(GetCurrentDistrict());
}

// The list is refilled before the reloads, which read it, and stays empty without a hub. Pass
// clean as false only for a first build, as Awake does: ReloadMap then adds to the districts it
// already holds instead of destroying them.
void GlobeMapController::UpdateUnlockedDistricts(bool clean) {
  if (clean) UnlockedDistricts.clear();
  UnlockedDistricts = {};
  if (const Ref<DistrictHub> hub = GameManager::GetDistrictHub()) UnlockedDistricts = hub->Districts;
  if (DistrictManager) DistrictManager->ReloadMap(clean);
  if (QuickNavigation) QuickNavigation->ReloadBar(clean);
}

void GlobeMapController::UpdateLastVisitedDistrict() { SetLastVisitedDistrict(GetCurrentDistrict()); }

Ref<District> GlobeMapController::GetLastVisitedDistrict() {
  const std::string name = Settings::GetString(kLastVisitedKey, "");
  if (name.empty()) return nullptr;
  const Ref<DistrictHub> hub = GameManager::GetDistrictHub();
  return hub ? DistrictHub::GetDistrictWithName(name, hub->Districts) : nullptr;
}

// Needs a district manager and at least one unlocked district; callers that can't be sure of these
// check first.
Ref<District> GlobeMapController::GetCurrentDistrict() const {
  return UnlockedDistricts[DistrictManager->GetClosestDistrictIndex()];
}

bool GlobeMapController::IsGlobeScrolling() const { return Scroller && Scroller->IsScrolling(); }

void GlobeMapController::ScrollToDistrict(const Ref<District>& district, bool animated) {
  DistrictManager->ScrollToDistrict(district, animated);
}

void GlobeMapController::AddEnteringLocation(const Ref<Object>& owner, EnteringLocationCallback callback) {
  EnteringLocation.Add({owner, std::move(callback)});
}

// Removes one entry per call, so an owner that was added twice must be removed twice.
void GlobeMapController::RemoveEnteringLocation(const Ref<Object>& owner) {
  for (int i = 0; i < EnteringLocation.Count(); ++i) {
    if (EnteringLocation[i].Owner == owner) {
      EnteringLocation.RemoveAt(i);
      return;
    }
  }
}

void GlobeMapController::EnterScene(const std::string& sceneTitle) {
  float delay = 0;
  // Iterates over a copy, so a callback may add or remove listeners without disturbing the loop.
  const List<EnteringLocationEntry> callbacks = EnteringLocation;
  for (const EnteringLocationEntry& entry : callbacks) {
    // The longest answer wins rather than the sum: 0.7 and 0.3 seconds give a wait of 0.7.
    if (entry.Owner && entry.Callback) delay = Max(delay, entry.Callback(sceneTitle));
  }
  const Ref<District> district = GetCurrentDistrict();
  LoadingManager::PrepareEnterLocation(sceneTitle, district->Name);
  SetLastVisitedDistrict(district);
  if (Scroller) Scroller->Freeze();
  if (onboardingController) onboardingController->NotifyEnterScene();
  StartRoutine(LoadAfter(delay, sceneTitle));
}

// The title is taken by value because the routine outlives EnterScene's call; a reference could
// dangle after the wait.
Routine GlobeMapController::LoadAfter(float delay, std::string sceneTitle) {
  if (delay > 0) co_await Seconds(delay);
  LoadingManager::Transition(LoadingManager::LoadSceneTimed(sceneTitle), false);
}

void GlobeMapController::OnMapAnimationFinished() {
  if (!Onboarding::ShouldPlayFTUE() || !onboardingController || !onboardingController->IsFirstTimeOnMap()) return;
  // The controller is passed as a parameter, not captured: parameters live in the routine's own
  // frame, while captures would vanish with the temporary lambda at the first wait.
  StartRoutine([](Ref<GlobeMapController> self) -> Routine {
    if (const Ref<TouchParserManager> touches = TouchParserManager::Instance()) touches->BlockAllInputs = true;
    const Ref<DistrictHub> hub = GameManager::GetDistrictHub();
    if (hub) self->ScrollToDistrict(DistrictHub::GetDistrictWithName(kOnboardingDistrict, hub->Districts), true);
    while (self && self->IsGlobeScrolling()) co_await NextFrame();
    // The wait also ends when the controller is gone, hence the second test of self.
    if (self) self->EnterScene(kOnboardingLocation);
  }(this));
}

Ref<GlobeMapOnboardingController> GlobeMapMVCSetup::Controller() const { return onboarding.get(); }

// This component owns the onboarding controller, and the others receive only references to it, so
// it has to live as long as they use it.
void GlobeMapMVCSetup::Awake() {
  onboarding = std::make_shared<GlobeMapOnboardingController>();
  const Ref<GlobeMapOnboardingController> controller = onboarding.get();
  if (globeMapController) globeMapController->SetOnboardingController(controller);
  if (globeMapDistrictManager) globeMapDistrictManager->SetOnboardingController(controller);
  if (globeMapUI) globeMapUI->SetOnboardingController(controller);
  if (music) music->AddListener(onboarding.get());
}

}  // namespace kivo
