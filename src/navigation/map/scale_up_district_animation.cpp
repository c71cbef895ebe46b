/*
 * Opens a gap between two neighbouring districts and grows this one inside it, after a delay and a
 * camera rumble. Run gathers the objects, hides the traffic, sets the neighbours side by side and
 * enters the first state; UpdateAnimation then takes one step per call, from the delay through
 * rumble and growth to the finished state. GetSkyColor reads the same state and timer, so the sky
 * changes in step with the growth. Run has to come first, as it makes the property block used for
 * skewing, and Finish brings back what Run hid.
 */
#include "core/audio/audio_manager.h"
#include "core/objects/component_container.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/property_block.h"
#include "engine/particles/particle_system.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_flying_object.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/globe_map_sky.h"
#include "navigation/map/globe_map_traffic.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_colors.h"
#include "navigation/map/skewable_map_object.h"
#include "render/daynight/sun.h"
#include "world/depth/scene_depth_handler.h"

namespace kivo {

namespace {

// At half a width either side of x = 0 two districts touch; at a full width each they leave room
// for exactly one more.
constexpr float kHalfWidth = GlobeMapDistrictManager::DISTRICT_WIDTH / 2;
constexpr float kWidth = GlobeMapDistrictManager::DISTRICT_WIDTH;
constexpr float kRumbleSkewFactor = -1.5f;
constexpr float kVehicleSpacing = 0.35f;

// Used when neither the district nor the manager brings settings: no rumble, no growth, only the buildings.
const Ref<ScaleUpDistrictSettings>& FallbackSettings() {
  // Shared by every animation without settings of its own, so a change to it would show in all of
  // them.
  static const Ref<ScaleUpDistrictSettings> fallback = MakeAsset<ScaleUpDistrictSettings>();
  return fallback;
}

Ref<GlobeMapScroller> SceneScroller() {
  const Ref<GlobeMapController> controller =
      GlobeMapController::HasInstance() ? GlobeMapController::GetInstance() : nullptr;
  return controller ? controller->Scroller : nullptr;
}

void SetWorldX(const Ref<GlobeDistrict>& district, float x) {
  if (!district) return;
  const Vector3 at = district->Position();
  district->SetPosition({x, at.y, at.z});
}

void PlaceParticles(const Ref<ParticleSystem>& particles, float x) {
  if (particles) {
    particles->GetObject()->SetPosition(
        {x, ScaleUpDistrictAnimation::PARTICLE_Y_POS, ScaleUpDistrictAnimation::PARTICLE_Z_POS});
  }
}

}  // namespace

REGISTER_ASSET(ScaleUpDistrictSettings, Asset, SubAnimationsStartTime, LocationBuildBeginTime, TimeBetweenLocations,
               CameraRumbleX, CameraRumbleY, ScaleX, RumbleSmoke, RumbleSound);
REGISTER_COMPONENT(ScaleUpDistrictAnimation, MapAnimation, Settings);
REGISTER_STATE(ScaleUpDistrictAnimation, currentState, animationTimer, baseCameraPosition);

ScaleUpDistrictAnimation::~ScaleUpDistrictAnimation() = default;

// The timer restarts with each state, so the growth curve is read from its beginning whatever time
// the rumble took.
void ScaleUpDistrictAnimation::ChangeState(State s) {
  currentState = s;
  animationTimer = 0;
}

void ScaleUpDistrictAnimation::SetParticleEmission(bool on) {
  if (leftParticles) leftParticles->EmissionEnabled = on;
  if (rightParticles) rightParticles->EmissionEnabled = on;
}

// Either neighbour may be missing: the steps for it are then left out, and its list of skewed
// objects stays empty.
void ScaleUpDistrictAnimation::Run(const Ref<GlobeDistrict>& left, const Ref<GlobeDistrict>& right) {
  const Ref<GameObject> root = GetObject();
  const Ref<ScaleUpDistrictSettings> settings = Settings ? Settings : FallbackSettings();
  skewBlock = std::make_unique<PropertyBlock>();
  SubAnimations = root->GetComponentsInChildren<MapAnimation>(Inactive::Include);

  if (settings->RumbleSmoke) {
    leftParticles = Instantiate(settings->RumbleSmoke);
    rightParticles = Instantiate(settings->RumbleSmoke);
    PlaceParticles(leftParticles, 0);
    PlaceParticles(rightParticles, 0);
  }

  // Up to two locations that cannot play push the first start back by one interval each. With a
  // begin time of 1, an interval of 0.2 and three such locations, t becomes 1.4, and the playable
  // ones get delays of 1.4, 1.6, 1.8 and so on.
  float t = settings->LocationBuildBeginTime;
  int emptySlots = 0;
  for (const Ref<MapLocationAnimation>& location :
       root->GetComponentsInChildren<MapLocationAnimation>(Inactive::Include)) {
    if (location->CanPlay()) continue;
    t += settings->TimeBetweenLocations;
    if (++emptySlots >= 2) break;
  }
  int n = 0;
  for (const Ref<MapAnimation>& sub : SubAnimations) {
    auto* location = dynamic_cast<MapLocationAnimation*>(sub.Get());
    if (!location || !location->CanPlay()) continue;
    location->Delay = t;
    location->PrepareAnimation();
    ++n;
    t += settings->TimeBetweenLocations;
  }
  // One playable location gives a starting volume of 1, five give 0.8 and nine give 0.6, so a
  // larger group begins more quietly.
  float volume = Lerp(0.6f, 1.0f, InverseLerp(9, 1, static_cast<float>(n)));
  int priority = 30;
  for (const Ref<MapAnimation>& sub : SubAnimations) {
    auto* location = dynamic_cast<MapLocationAnimation*>(sub.Get());
    if (location && location->CanPlay()) {
      location->Priority = priority;
      location->AudioVolume = volume;
      // Each later location closes part of the gap to full volume: with five of them, 0.8 is
      // followed by 0.9 and 0.95.
      volume = Lerp(volume, 1.0f, 1 - 0.1f * static_cast<float>(n));
    }
    --priority;
  }

  sorters = root->GetComponentsInChildren<ComponentContainer>();
  for (const Ref<ComponentContainer>& sorter : sorters) sorter->DepthSorting.Sort();

  // UpdateAnimation calls the method of the same name on each entry, so leaving this animation in
  // the list would recurse without end.
  SubAnimations.Remove(Ref<MapAnimation>(this));
  for (const Ref<MapAnimation>& sub : SubAnimations) {
    if (!dynamic_cast<MapLocationAnimation*>(sub.Get())) sub->PrepareAnimation();
  }

  thisDistrict = GetComponent<GlobeDistrict>();
  if (thisDistrict && right) thisDistrict->SetColors(right->LeftBlendColorFill, right->LeftBlendColorOutline);

  if (const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance()) depth->Disable();
  const Ref<GlobeMapScroller> scroller = SceneScroller();
  if (scroller) scroller->ResetSpeed();
  // Traffic is collected before it is switched off, and the lists are kept so that Finish can
  // switch the same objects on again.
  vehicles = root->GetComponentsInChildren<GlobeMapVehicleWaypointFollower>();
  for (const Ref<GlobeMapVehicleWaypointFollower>& vehicle : vehicles) vehicle->GetObject()->SetActive(false);
  flyingObjects.clear();
  if (scroller && scroller->GetScrollTransform()) {
    flyingObjects = scroller->GetScrollTransform()->GetComponentsInChildren<GlobeMapFlyingObject>();
  }
  for (const Ref<GlobeMapFlyingObject>& flying : flyingObjects) flying->GetObject()->SetActive(false);

  // While the two neighbours touch, the left one takes its colours from the right one; it is given
  // this district's colours when the growth starts.
  if (left && right) left->SetColors(right->LeftBlendColorFill, right->LeftBlendColorOutline);
  SetWorldX(left, -kHalfWidth);
  SetWorldX(right, kHalfWidth);

  leftMapObjects = left ? left->GetComponentsInChildren<SkewableMapObject>() : List<Ref<SkewableMapObject>>{};
  rightMapObjects = right ? right->GetComponentsInChildren<SkewableMapObject>() : List<Ref<SkewableMapObject>>{};
  leftDistrict = left;
  rightDistrict = right;

  const Ref<Camera> camera = Camera::Main();
  cam = camera ? camera->GetObject() : nullptr;
  baseCameraPosition = cam ? cam->Position() : Vector3();
  ChangeState(State::Delay);
  SetParticleEmission(false);
  sun = Sun::GetInstance();
}

void ScaleUpDistrictAnimation::SetSkewForList(const List<Ref<SkewableMapObject>>& list, float movement) {
  for (const Ref<SkewableMapObject>& object : list) {
    if (object) object->UpdateSkew(*skewBlock, movement);
  }
}

// A change of state takes effect on the next call, since each call runs one case only and drops
// any time left over.
void ScaleUpDistrictAnimation::UpdateAnimation() {
  const Ref<ScaleUpDistrictSettings> settings = Settings ? Settings : FallbackSettings();
  switch (currentState) {
    case State::Inactive: return;
    case State::Delay:
      // The test is for below zero, so even a delay of 0 uses up one update before the rumble.
      Delay -= Time::Delta();
      if (Delay < 0) {
        ChangeState(State::Rumbling);
        if (settings->RumbleSound) AudioManager::Play(settings->RumbleSound);
      }
      return;
    case State::Rumbling: {
      const float duration = kCameraRumble.Duration(*settings);
      animationTimer += Time::Delta();
      const Vector2 rumble = kCameraRumble.At(*settings, animationTimer);
      const float x = rumble.x;
      if (cam) cam->SetPosition(baseCameraPosition + Vector3(rumble, 0));
      // The neighbours stand still here, so the camera's offset stands in for their movement,
      // reversed and enlarged: an offset of 0.2 gives -0.3.
      SetSkewForList(leftMapObjects, x * kRumbleSkewFactor);
      SetSkewForList(rightMapObjects, x * kRumbleSkewFactor);
      if (animationTimer > duration * 0.5f) SetParticleEmission(true);
      if (animationTimer > duration) {
        ChangeState(State::RunningScaleUp);
        if (leftDistrict && thisDistrict) {
          leftDistrict->SetColors(thisDistrict->LeftBlendColorFill, thisDistrict->LeftBlendColorOutline);
        }
        SetParticleEmission(false);
      }
      return;
    }
    case State::RunningScaleUp: {
      animationTimer += Time::Delta();
      const float a = settings->ScaleX.Evaluate(animationTimer);
      GetObject()->SetLocalScale({a, 1, 1});
      const float oldLeft = leftDistrict ? leftDistrict->Position().x : 0;
      const float oldRight = rightDistrict ? rightDistrict->Position().x : 0;
      // The inner edges keep level with a district centred on 0: at a = 0.5 the left neighbour's
      // centre is at -0.75 widths and its edge at -0.25, just where the half-grown district ends.
      // The lerp is unclamped, so a curve that passes 1 pushes the neighbours out with it.
      SetWorldX(leftDistrict, LerpUnclamped(-kHalfWidth, -kWidth, a));
      SetWorldX(rightDistrict, LerpUnclamped(kHalfWidth, kWidth, a));
      // The neighbours lean with their own slide, as they would with the globe's movement.
      if (leftDistrict) SetSkewForList(leftMapObjects, leftDistrict->Position().x - oldLeft);
      if (rightDistrict) SetSkewForList(rightMapObjects, rightDistrict->Position().x - oldRight);
      PlaceParticles(leftParticles, LerpUnclamped(0, -kHalfWidth, a));
      PlaceParticles(rightParticles, LerpUnclamped(0, kHalfWidth, a));
      if (animationTimer > settings->SubAnimationsStartTime) {
        for (const Ref<MapAnimation>& sub : SubAnimations) {
          if (sub) sub->UpdateAnimation();
        }
      }
      if (animationTimer > settings->ScaleX.Duration()) {
        ChangeState(State::Finished);
        SetParticleEmission(false);
      }
      return;
    }
    case State::Finished:
      // Sub-animations may outlast the growth, so they keep being stepped here; this case has no
      // exit of its own.
      for (const Ref<MapAnimation>& sub : SubAnimations) {
        if (sub) sub->UpdateAnimation();
      }
      return;
  }
}

void ScaleUpDistrictAnimation::Finish() {
  if (const Ref<GlobeMapScroller> scroller = SceneScroller()) scroller->ResetMovement();
  if (const Ref<SceneDepthHandler> depth = SceneDepthHandler::Instance()) depth->Enable();
  for (int i = 0; i < vehicles.Count(); ++i) {
    const Ref<GlobeMapVehicleWaypointFollower>& vehicle = vehicles[i];
    if (!vehicle) continue;
    vehicle->GetObject()->SetActive(true);
    // Each vehicle starts at no size and grows in turn: the delays are 0, 0.35, 0.7 and so on, by
    // place in the list.
    vehicle->GetObject()->SetLocalScale({0, 0, 1});
    vehicle->ScheduleScaleUp(static_cast<float>(i) * kVehicleSpacing);
  }
  for (const Ref<GlobeMapFlyingObject>& flying : flyingObjects) {
    if (flying) flying->GetObject()->SetActive(true);
  }
  MapAnimation::Finish();
  if (leftParticles) Destroy(leftParticles->GetObject());
  if (rightParticles) Destroy(rightParticles->GetObject());
  leftParticles = nullptr;
  rightParticles = nullptr;
  Destroy(Ref<Object>(this));
}

// The colours given before the growth are remembered as the start of the later blend, so this has
// to be called during the delay or the rumble. With a neighbour missing, the caller's own values
// pass through unchanged and are remembered instead.
void ScaleUpDistrictAnimation::GetSkyColor(Color32& top, Color32& bottom) const {
  const float dn = sun ? sun->GetDayToNightLerp() : 0;
  Color32 ownTop, ownBottom;
  if (thisDistrict) {
    ownTop = map_colors::Lerp32(thisDistrict->SkyColorDayTop, thisDistrict->SkyColorNightTop, dn);
    ownBottom = map_colors::Lerp32(thisDistrict->SkyColorDayBottom, thisDistrict->SkyColorNightBottom, dn);
  }
  switch (currentState) {
    case State::Delay:
    case State::Rumbling:
      if (leftDistrict && rightDistrict) {
        GlobeMapSky::GetSkyColorsForDistricts(*leftDistrict, *rightDistrict, dn, 0.5f, top, bottom);
      }
      prevColorTop = top;
      prevColorBottom = bottom;
      return;
    case State::Finished:
      top = ownTop;
      bottom = ownBottom;
      return;
    default: {
      const Ref<ScaleUpDistrictSettings> settings = Settings ? Settings : FallbackSettings();
      const float b = settings->ScaleX.Evaluate(animationTimer);
      top = map_colors::Lerp32(prevColorTop, ownTop, b);
      bottom = map_colors::Lerp32(prevColorBottom, ownBottom, b);
      return;
    }
  }
}

}  // namespace kivo
