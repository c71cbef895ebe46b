/*
 * Keeps the unlocked districts as a ring and shows three of them: left neighbour, centre and right
 * neighbour. The scroll transform moves without wrapping, so its position gives a looped index
 * that can be negative or exceed the district count, and UnloopedIndex maps that back into the
 * ring. Each update calls LoopIfNeeded, which shifts the three shown districts when the centre one
 * has moved more than half a width. Scroll targets are index times width, while the transform's
 * own x is the negative of that.
 */
#include "navigation/map/globe_map_district_manager.h"

#include "core/app/game_manager.h"
#include "core/audio/music/map_music.h"
#include "core/objects/component_container.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/storage/settings.h"
#include "frontend/onboarding/onboarding.h"
#include "interactions/motion/squash.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_onboarding_controller.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_location_button.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {

namespace {

constexpr float kScrollSeconds = 1.35f;
constexpr float kHalfWidth = GlobeMapDistrictManager::DISTRICT_WIDTH / 2;
constexpr int kTurnInDistricts = 5;
// Written by the map controller when a district is saved; here it is only read.
constexpr const char* kLastVisitedKey = "KivoZellLastVisitedDistrict";
constexpr const char* kUnlockedDistrictPrefix = "unlocked_district_";

}  // namespace

REGISTER_COMPONENT(GlobeMapDistrictManager, Behaviour, scroller);

// Has to run before ReloadMap and the scrolling methods, which reach the district list through
// mapController.
void GlobeMapDistrictManager::Init(const Ref<GlobeMapController>& controller) {
  mapController = controller;
  if (const Ref<MapMusic> music = controller->GetMapMusic()) music->AddListener(this);
}

Ref<MapAnimationManager> GlobeMapDistrictManager::AnimationManager() const {
  if (const Ref<MapAnimationManager> own = GetComponent<MapAnimationManager>()) return own;
  return MapAnimationManager::Instance;
}

int GlobeMapDistrictManager::Count() const { return mapController ? mapController->UnlockedDistricts.Count() : 0; }

std::string GlobeMapDistrictManager::GetAnimationSavePath(const Building& building) {
  return "unlocked_location_" + building.Name();
}

// The shown slots share their containers with the ring, so they are emptied along with it;
// otherwise they would keep pointing at destroyed districts.
void GlobeMapDistrictManager::CleanMap() {
  for (const ContainerPtr& container : districts) {
    if (container && container->District) Destroy(container->District->GetObject());
  }
  districts.clear();
  shownDistricts = {};
  scroller->ScrollToLocalPosition(0, kScrollSeconds, false, false);
}

// Builds a district for each unlocked entry. Known ones join the ring at once, while new ones are
// held back and handed to the animation manager, which reports each through OnDistrictInserted.
void GlobeMapDistrictManager::ReloadMap(bool clean) {
  if (clean) CleanMap();
  const bool firstTime = globeMapOnboardingController && globeMapOnboardingController->IsFirstTimeOnMap();
  const bool insertionEnabled = Onboarding::Enabled();
  List<MapAnimationManager::InsertionPtr> pendingInsertions;
  const Ref<DistrictHub> hub = GameManager::GetDistrictHub();
  const List<Ref<District>>& unlocked = mapController->UnlockedDistricts;
  for (int i = 0; i < unlocked.Count(); ++i) {
    const Ref<District>& district = unlocked[i];
    const std::string key = kUnlockedDistrictPrefix + district->Name;
    // Must be read before the key is written at the end of this pass, or no district would ever
    // count as new.
    const bool seen = Settings::HasKey(key);
    bool animateBuildings = false;
    bool insertLater = true;
    // A seen, starting or never-animated district joins directly, and its new buildings may
    // animate one by one. A new district keeps animateBuildings false, since it is brought in as a
    // whole.
    if (seen || (hub && hub->IsDistrictStartDistrict(district)) || district->ShouldNeverAnimate) {
      animateBuildings = !(hub && hub->ShouldDistrictAnimateOnFirstMapEntry(district));
      insertLater = false;
    }
    const Ref<GlobeDistrict> instance = CreateDistrict(district, insertionEnabled && animateBuildings);
    auto container = std::make_shared<DistrictInfoContainer>(DistrictInfoContainer{instance, i});
    if (insertLater && insertionEnabled) {
      auto insertion = std::make_shared<MapAnimationManager::DistrictInsertionContainer>();
      insertion->Container = container;
      // The index is the place in the full list, and the pending list is in ascending order. With
      // A, B, C, D unlocked and B and D new, the ring starts as A, C; inserting B at 1 and then D
      // at 3 restores the full order.
      insertion->InsertionIndex = i;
      pendingInsertions.Add(insertion);
    } else {
      districts.Add(container);
    }
    Settings::SetInt(key, 1);
  }

  const int n = districts.Count();
  for (int j = 0; j < n; ++j) {
    // Each district takes the left blend colours of its right neighbour so that the seam between
    // them matches; the modulo joins the last one to the first.
    const Ref<GlobeDistrict>& right = districts[(j + 1) % n]->District;
    districts[j]->District->SetColors(right->LeftBlendColorFill, right->LeftBlendColorOutline);
  }
  if (n > 0) {
    const Ref<GameObject> scrollTransform = scroller->GetScrollTransform();
    // With five districts the slots hold 4, 0 and 1, placed at minus one, zero and plus one width
    // around the start of the scroll.
    shownDistricts = {districts[n - 1], districts[0], districts[1 % n]};
    for (int slot = 0; slot < 3; ++slot) {
      shownDistricts[slot]->District->SetActive(scrollTransform, static_cast<float>(slot - 1) * DISTRICT_WIDTH);
    }
  }
  SortDistricts();
  if (firstTime && insertionEnabled) {
    if (const Ref<MapAnimationManager> animations = AnimationManager()) animations->ScheduleImmediateMapInsertion(0);
  }
  const Ref<MapAnimationManager> animations = AnimationManager();
  // With insertions pending there is no scroll to the last visited district, because
  // OnDistrictInserted moves the globe to each new one itself.
  if (pendingInsertions.empty() || !animations) {
    ScrollToLastVisitedDistrict();
  } else {
    animations->InsertDistricts(std::move(pendingInsertions),
                                Tied(this, [this](const MapAnimationManager::DistrictInsertionContainer& inserted) {
                                  OnDistrictInserted(inserted.Container, inserted.InsertionIndex);
                                }));
  }
}

// DefaultBuildings, BuildingSlots and PlaceholderTiles are parallel lists: entry b of each
// describes the same plot, so there must be a slot for each default building. A missing prefab
// raises an error, whereas a plot with neither building nor tile just stays empty.
Ref<GlobeDistrict> GlobeMapDistrictManager::CreateDistrict(const Ref<District>& district, bool shouldAnimateBuildings) {
  const Ref<GameObject> prefab = district->DistrictPrefabReference.GetPrefab();
  const Ref<GlobeDistrict> prefabDistrict = prefab ? prefab->GetComponent<GlobeDistrict>() : nullptr;
  if (!prefabDistrict) Raise("globeDistrictPrefab was null");
  const Ref<GlobeDistrict> instance = Instantiate(prefabDistrict);
  instance->GetObject()->SetName(district->Asset::Name());
  instance->Data = district;
  // A new district starts parked; it comes into view when ReloadMap, Loop or OnDistrictInserted
  // activates it.
  instance->SetInactive(INACTIVE_DISTRICT_OFFSET);

  for (int b = 0; b < district->DefaultBuildings.Count(); ++b) {
    const Ref<MapLocationSlot>& slot = instance->BuildingSlots[b];
    const Ref<Building>& building = district->DefaultBuildings[b];
    if (!building) {
      const Ref<MapPlaceholderTile>& tile = district->PlaceholderTiles[b];
      if (!tile) continue;
      const Ref<GameObject> tilePrefab = tile->PrefabReference.GetPrefab();
      if (!tilePrefab) Raise("placeHolderTilePrefab was null");
      slot->Place(Instantiate(tilePrefab));
      continue;
    }
    const Ref<GameObject> buildingPrefab = building->BuildingPrefabReference.GetPrefab();
    if (!buildingPrefab) Raise("buildingPrefab was null");
    const Ref<GameObject> made = Instantiate(buildingPrefab);
    if (globeMapOnboardingController &&
        building->Name() == GlobeMapOnboardingController::NAME_OF_POST_OFFICE_BUILDING) {
      globeMapOnboardingController->SetGiftTooltipAnchor(made->Find("tooltip_anchor"));
    }
    instance->AddSquashes(made->GetComponentsInChildren<Squash>(Inactive::Include));
    for (const Ref<MapLocationButton>& button : made->GetComponentsInChildren<MapLocationButton>(Inactive::Include)) {
      button->Init(instance);
    }
    slot->Place(made);
    // A building animates only if the caller allows it, it has no saved mark, it isn't prebuilt
    // and it carries a MapLocation. The mark is saved just below for any building, animated or
    // not, so this test has to come first.
    if (shouldAnimateBuildings && !Settings::HasKey(GetAnimationSavePath(*building)) && !building->StartsPrebuilt &&
        made->GetComponent<MapLocation>()) {
      if (const Ref<MapAnimationManager> animations = AnimationManager()) {
        animations->QueueBuildingAnimation(slot, instance);
      }
    }
    Settings::SetInt(GetAnimationSavePath(*building), 1);
  }
  return instance;
}

void GlobeMapDistrictManager::SortDistricts() {
  for (const ContainerPtr& container : districts) {
    if (!container || !container->District) continue;
    for (const Ref<ComponentContainer>& cc : container->District->GetComponentsInChildren<ComponentContainer>()) {
      cc->DepthSorting.Sort();
    }
  }
}

void GlobeMapDistrictManager::Start() {
  if (const Ref<LoadingManager> loader = LoadingManager::Instance()) {
    listening.To(loader->InitiallyLoadedScene, this, &GlobeMapDistrictManager::InitiallyLoadedScene);
  }
}

// Other kinds of load arguments make the cast yield null and are ignored. A given destination is
// jumped to without animation.
void GlobeMapDistrictManager::InitiallyLoadedScene(LoadArgsPtr args) {
  const auto* mapArgs = dynamic_cast<const OnMapLoadedArgs*>(args.get());
  if (mapArgs && mapArgs->Destination) ScrollToDistrict(mapArgs->Destination, false);
}

// Looping comes first so that the shown districts match the new scroll position. The empty check
// guards the modulo in GetClosestDistrictIndex, and the cached index limits the notice to real
// changes of district.
void GlobeMapDistrictManager::UpdateDistricts() {
  LoopIfNeeded();
  if (Count() == 0) return;
  const int closest = GetClosestDistrictIndex();
  if (closest == cachedClosestDistrictIndex) return;
  if (globeMapOnboardingController) globeMapOnboardingController->NotifyDistrictChange();
  cachedClosestDistrictIndex = closest;
}

int GlobeMapDistrictManager::GetClosestLoopedDistrictIndex() const {
  return RoundToInt(GetInterpolatedLoopedDistrictIndex());
}

float GlobeMapDistrictManager::GetInterpolatedLoopedDistrictIndex() const {
  return scroller->GetScrollTransform()->LocalPosition().x / -DISTRICT_WIDTH;
}

int GlobeMapDistrictManager::GetClosestDistrictIndex() const {
  return UnloopedIndex(GetClosestLoopedDistrictIndex(), Count());
}

// Rounds down rather than towards zero, so index -1 in a ring of five is turn -1, not turn 0.
int GlobeMapDistrictManager::LoopCount(float loopedIndex, int count) {
  return FloorToInt(loopedIndex / static_cast<float>(count));
}

// The % operator keeps the sign of a negative number, so whole turns are added first. In a ring of
// five, -1 becomes 4, and 12 becomes 22 and then 2; the surplus turns drop out. The count must not
// be zero.
int GlobeMapDistrictManager::UnloopedIndex(int loopedIndex, int count) {
  const int turns = Abs(LoopCount(static_cast<float>(loopedIndex), count));
  return (loopedIndex + count * turns) % count;
}

float GlobeMapDistrictManager::UnloopedIndex(float loopedIndex, int count) {
  const int turns = Abs(LoopCount(loopedIndex, count));
  return std::fmod(loopedIndex + static_cast<float>(count * turns), static_cast<float>(count));
}

// A district that isn't unlocked is logged and the globe stays where it is.
void GlobeMapDistrictManager::ScrollToDistrict(const Ref<District>& district, bool animated) {
  const int index = mapController->UnlockedDistricts.IndexOf(district);
  if (index < 0) {
    Log::Error("oh my, can't scroll to district {} because it is not unlocked", district ? district->Name : "");
    return;
  }
  ScrollToInterpolatedDistrictIndex(static_cast<float>(index), LoopSelection::Closest, animated);
}

// Finds the target in the present turn, then shifts it by a turn if the mode asks for that. With
// five districts and the globe at looped index 9, it stands at 4 in turn 1. Closest to target 0
// gives a difference of -4, more than half the ring, so it goes one turn on, to index 10: one step
// ahead instead of four back. Right and Left fix the direction, and Current stays within the turn.
void GlobeMapDistrictManager::ScrollToInterpolatedDistrictIndex(float target, LoopSelection mode, bool animated) {
  const int count = Count();
  const float looped = GetInterpolatedLoopedDistrictIndex();
  const float current = UnloopedIndex(looped, count);
  const int turn = LoopCount(looped, count);
  const float wanted = UnloopedIndex(target, count);
  const float diff = wanted - current;
  int d = 0;
  switch (mode) {
    case LoopSelection::Right: d = diff < 0 ? 1 : 0; break;
    case LoopSelection::Left: d = diff > 0 ? -1 : 0; break;
    case LoopSelection::Closest:
      if (Abs(diff) > static_cast<float>(count) * 0.5f) d = diff > 0 ? -1 : 1;
      break;
    case LoopSelection::Current: break;
  }
  ScrollToLocalPosition((wanted + static_cast<float>(count * (turn + d))) * DISTRICT_WIDTH, animated);
  // After a jump the shown districts catch up in this call rather than at the next update.
  LoopIfNeeded();
}

void GlobeMapDistrictManager::ScrollToLocalPosition(float scrollPositionLocal, bool animated) {
  scroller->ScrollToLocalPosition(scrollPositionLocal, kScrollSeconds, false, animated);
}

void GlobeMapDistrictManager::StopScrolling() {
  // Uses the looped index so that the globe settles nearby: from 9.3 it goes to 9, not back
  // through the ring to 4.
  ScrollToLocalPosition(static_cast<float>(GetClosestLoopedDistrictIndex()) * DISTRICT_WIDTH, true);
}

void GlobeMapDistrictManager::ScrollToLastVisitedDistrict() {
  const std::string name = Settings::GetString(kLastVisitedKey, "");
  int x = 0;
  // A negative index, for a saved name not found among the unlocked districts, becomes 0, the
  // first district.
  if (!name.empty()) x = Max(DistrictHub::GetDistrictIndexWithName(name, mapController->UnlockedDistricts), 0);
  const bool animated = LoadingManager::IsPreviousSceneTitleScreen();
  // Coming from the title screen, the globe is first set five districts back, so that it turns
  // into place: for index 2 it starts at -3 and rolls forward to 2.
  if (animated) ScrollToLocalPosition(static_cast<float>(x - kTurnInDistricts) * DISTRICT_WIDTH, false);
  ScrollToLocalPosition(static_cast<float>(x) * DISTRICT_WIDTH, animated);
}

// One step shifts the ring by one district, so a long jump needs several. The limit bounds the
// work in one call, and UpdateDistricts carries on with the rest.
void GlobeMapDistrictManager::LoopIfNeeded() {
  for (int i = 0; i < kMaxLoopsPerCall && TryLoop();) ++i;
}

// Tests the centre district's world position against half a width either way; exactly half does
// not loop.
bool GlobeMapDistrictManager::TryLoop() {
  if (!shownDistricts[1] || !shownDistricts[1]->District) return false;
  const float x = shownDistricts[1]->District->Position().x;
  if (x < -kHalfWidth) {
    Loop(-1);
    return true;
  }
  if (x > kHalfWidth) {
    Loop(1);
    return true;
  }
  return false;
}

// A dir of -1 means the centre has moved off to the left. With 4, 0, 1 shown in a ring of five,
// district 4 is parked, 0 becomes the left neighbour, 1 the centre, and 2 is placed to its right.
// A dir of 1 mirrors this.
void GlobeMapDistrictManager::Loop(int dir) {
  const int count = districts.Count();
  // The outgoing district has to be parked before its slot is overwritten below.
  shownDistricts[dir + 1]->District->SetInactive(INACTIVE_DISTRICT_OFFSET);
  const ContainerPtr oldCentre = shownDistricts[1];
  shownDistricts[dir + 1] = oldCentre;
  shownDistricts[1] = shownDistricts[1 - dir];
  int next = districts.IndexOf(shownDistricts[1]) - dir;
  if (next < 0) next = count - 1;
  if (next >= count) next = 0;
  const ContainerPtr& neighbour = districts[next];
  const float centreX = shownDistricts[1]->District->GetObject()->LocalPosition().x;
  // Placed relative to the new centre, so local positions keep growing with the scroll instead of
  // wrapping, which matches the looped index.
  neighbour->District->SetActive(scroller->GetScrollTransform(), centreX - static_cast<float>(dir) * DISTRICT_WIDTH);
  shownDistricts[1 - dir] = neighbour;
}

// A district outside the ring gives 0, the same answer as for the first one.
float GlobeMapDistrictManager::GetOffsetOfGlobeDistrict(const Ref<GlobeDistrict>& district) const {
  for (int i = 0; i < districts.Count(); ++i) {
    if (districts[i] && districts[i]->District == district) return static_cast<float>(i) * DISTRICT_WIDTH;
  }
  return 0;
}

// Gives 0 when nothing is shown, so callers still have to check the slot they get.
int GlobeMapDistrictManager::ClosestShownIndex() const {
  int best = 0;
  float bestDistance = kInfinity;
  for (int i = 0; i < 3; ++i) {
    if (!shownDistricts[i] || !shownDistricts[i]->District) continue;
    const float distance = Abs(shownDistricts[i]->District->Position().x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

float GlobeMapDistrictManager::GetClosestDistrictOffset() const {
  const ContainerPtr& closest = shownDistricts[ClosestShownIndex()];
  return closest && closest->District ? closest->District->Position().x : 0;
}

// Tells how far the globe is from an allowed resting place; 0 means it may stay. Say the buildings
// reach from -4 to 4, half the view is 2 and the offset of -3 is past the middle pull: the view
// stands at 3, is clamped to 2, and the answer is -1. If the view is wider than the buildings,
// both limits become 0 and the district returns to the middle.
float GlobeMapDistrictManager::GetClosestDistrictRestOffset() const {
  const ContainerPtr& closest = shownDistricts[ClosestShownIndex()];
  if (!closest || !closest->District) return 0;
  const Ref<GlobeDistrict>& district = closest->District;
  const float offset = district->Position().x;
  const Ref<Camera> camera = Camera::Main();
  float first = 0, last = 0;
  for (const Ref<MapLocationSlot>& slot : district->BuildingSlots) {
    if (!slot) continue;
    first = Min(first, slot->GetObject()->LocalPosition().x - kBuildingHalfWidth);
    last = Max(last, slot->GetObject()->LocalPosition().x + kBuildingHalfWidth);
  }
  // Near the middle it goes back there, as after a tap that moved it a little.
  if (!camera || district->BuildingSlots.empty() || Abs(offset) < kMiddlePull) return offset;
  const float halfView = camera->OrthographicSize * camera->Aspect();
  // Where the middle of the view may be, from the district's middle: never beyond it towards a side that fits.
  const float view = Clamp(-offset, Min(0.0f, first + halfView), Max(0.0f, last - halfView));
  return offset + view;
}

Ref<GameObject> GlobeMapDistrictManager::GetTransformOfClosestDistrict(int offsetToCenterModifier) const {
  // Clamped to the three slots: asking for the right neighbour when the right slot is already
  // closest gives that same district.
  const int index = Clamp(ClosestShownIndex() + offsetToCenterModifier, 0, 2);
  const ContainerPtr& shown = shownDistricts[index];
  return shown && shown->District ? shown->District->GetObject() : nullptr;
}

void GlobeMapDistrictManager::OnDistrictInserted(const ContainerPtr& inserted, int i) {
  // The insertion comes first, since the neighbours below are looked up in the lengthened ring,
  // wrapping at both ends.
  districts.Insert(i, inserted);
  const int count = districts.Count();
  const ContainerPtr before = districts[i - 1 < 0 ? count - 1 : i - 1];
  const ContainerPtr after = districts[i + 1 >= count ? 0 : i + 1];
  const Ref<GameObject> scrollTransform = scroller->GetScrollTransform();
  inserted->District->SetActive(scrollTransform, static_cast<float>(i) * DISTRICT_WIDTH);
  before->District->SetActive(scrollTransform, static_cast<float>(i - 1) * DISTRICT_WIDTH);
  after->District->SetActive(scrollTransform, static_cast<float>(i + 1) * DISTRICT_WIDTH);
  // The new district sits at i widths, so moving the scroll to -i widths brings it to the centre
  // line.
  scroller->Reset(static_cast<float>(-i) * DISTRICT_WIDTH);
  // When the new district lands beside the old centre, one old side district drops out: between
  // left and centre it is the right one, between centre and right the left one. It must be found
  // before the slots are replaced, and it is not parked if it is now a neighbour.
  const ContainerPtr& parked = before == shownDistricts[0] ? shownDistricts[2] : shownDistricts[0];
  if (parked && parked != before && parked != after && parked->District) {
    parked->District->SetInactive(INACTIVE_DISTRICT_OFFSET);
  }
  shownDistricts = {before, inserted, after};
  LoopIfNeeded();
}

// Passes the music's beat to the shown districts only; slots are empty until the map has been
// built.
void GlobeMapDistrictManager::Beat(int /*beatCount*/) {
  for (const ContainerPtr& shown : shownDistricts) {
    if (shown && shown->District) shown->District->Beat();
  }
}

}  // namespace kivo
