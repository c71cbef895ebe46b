/*
 * Puts buildings into their slots and decides whether a touch on one enters its scene. A pick arms
 * the tap and remembers where it began, moving too far disarms it for good, and a release inside
 * the area enters only if the tap is still armed. The handlingValidTap flag carries that decision
 * between the handlers. While the GUI is locked the handlers ignore touches, except that a release
 * still lets the squash go.
 */
#include "navigation/map/map_location_button.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/audio/randomized_audio_clip.h"
#include "core/resource_packages/resource_package_map.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "interactions/motion/squash.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/skewable_map_object.h"
#include "scenes/loading/loading_manager.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"
#include "world/touch/v_touch.h"

namespace kivo {

REGISTER_COMPONENT(MapLocationSlot, Behaviour, OverrideLocationPivot);
REGISTER_COMPONENT(MapLocation, Behaviour, AppearSettings);
REGISTER_COMPONENT(MapLocationButton, Behaviour, SceneTitle, ZoomTransform);
REGISTER_STATE(MapLocationButton, handlingValidTap, hasPlayedReleaseSound);

// Whatever pose the building came with is replaced, so that it stands at the slot's origin,
// unrotated and at unit scale.
void MapLocationSlot::Place(const Ref<GameObject>& building) {
  building->SetParent(GetObject(), Keep::LocalPose);
  building->SetLocalPosition(Vector3::Zero());
  building->SetLocalRotation({});
  building->SetLocalScale(Vector3::One());
  if (!OverrideLocationPivot) return;
  for (const Ref<SkewableMapObject>& skewable : building->GetComponentsInChildren<SkewableMapObject>()) {
    skewable->OverridePivot(OverrideLocationPivot);
  }
}

void MapLocationButton::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  if (!touchParser) return;
  // An area already assigned to the parser is kept; otherwise the object's own collision area is
  // used.
  if (!touchParser->CBArea) {
    touchParser->CBArea = GetComponent<CollisionArea>();
    touchParser->ActivateDefaultTouchArea();
  }
  Subscribed.To(touchParser->OnPick, this, &MapLocationButton::OnPick);
  Subscribed.To(touchParser->OnMove, this, &MapLocationButton::OnMove);
  // Holding runs the same distance check as moving, so a drift is also caught when only hold
  // events arrive.
  Subscribed.To(touchParser->OnHold, this, &MapLocationButton::OnMove);
  Subscribed.To(touchParser->OnRelease, this, &MapLocationButton::OnRelease);
}

void MapLocationButton::Start() {
  const Ref<SkewedMapInputArea> area = GetComponent<SkewedMapInputArea>();
  const Ref<SkewableMapObject> bounds = area ? area->TargetBoundsObject : nullptr;
  if (!bounds) return;
  squash = bounds->GetComponent<kivo::Squash>();
  // A squash already on the object keeps its own tuning and is not handed to the district here.
  if (squash) return;
  squash = bounds->GetObject()->AddComponent<kivo::Squash>();
  squash->MaxAmount = {kSquashX, kSquashY};
  squash->Speed = kSquashSpeed;
  // Init must have run before Start, or the new squash is not added to the district.
  if (district) district->AddSquash(squash);
}

void MapLocationButton::PlayClip(const Ref<AudioClip>& clip) {
  if (clip) AudioManager::Play(AudioParams::Create(clip), false, false);
}

void MapLocationButton::OnPick(const VTouch& touch, bool /*insideArea*/) {
  if (LoadingManager::LockGuiInteractions) return;
  if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance(); sounds && sounds->TapLocation) {
    PlayClip(sounds->TapLocation->GetClip());
  }
  pickTouchPos = touch.Position.XY();
  handlingValidTap = true;
  if (squash) squash->SetPushed(true);
  // Reset on each pick, so that one press gives at most one release sound while dragging.
  hasPlayedReleaseSound = false;
}

void MapLocationButton::OnMove(const VTouch& touch, bool /*insideArea*/) {
  if (LoadingManager::LockGuiInteractions) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vector2 offset = touch.Position.XY() - pickTouchPos;
  // Subtracting the converted origin cancels the camera's position and leaves the drag in world
  // units. If 100 pixels make one unit, 15 pixels give 0.15 and keep the tap under a threshold of
  // 0.2, while 25 give 0.25 and cancel it.
  const Vector3 world = camera->ScreenToWorldPoint({offset.x, offset.y, 0}) - camera->ScreenToWorldPoint({0, 0, 0});
  const float threshold = touchParser ? touchParser->TouchMoveThreshold : 0.2f;
  if (world.XY().Length() < threshold) return;
  // The distance is measured from the pick, but moving back does not arm the tap again.
  handlingValidTap = false;
  if (squash) squash->SetPushed(false);
  if (hasPlayedReleaseSound) return;
  if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance(); sounds && sounds->ReleaseLocation) {
    PlayClip(sounds->ReleaseLocation->GetClip());
  }
  hasPlayedReleaseSound = true;
}

void MapLocationButton::OnRelease(const VTouch& /*touch*/, bool insideArea) {
  // Comes before the checks below, so that the building does not stay pressed when the release is
  // ignored.
  if (squash) squash->SetPushed(false);
  const Ref<TouchParserManager> touches = TouchParserManager::Exists() ? TouchParserManager::Instance() : nullptr;
  if (LoadingManager::LockGuiInteractions || (touches && touches->BlockAllInputs) || !handlingValidTap || !insideArea) {
    return;
  }
  if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance()) {
    if (sounds->ReleaseLocation) PlayClip(sounds->ReleaseLocation->GetClip());
    PlayClip(sounds->EnterLocation);
  }
  // Disarmed before entering, so that another release without a new pick cannot enter again.
  handlingValidTap = false;
  if (const Ref<GlobeMapController> controller = GlobeMapController::GetInstance()) controller->EnterScene(SceneTitle);
}

}  // namespace kivo
