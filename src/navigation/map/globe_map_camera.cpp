/*
 * Moves the globe's camera and blends the look of the two districts nearest to it. While the
 * player browses, the lerper works out in LateUpdate how far the view has gone from the centre
 * district to its neighbour, and mixes light, sky, shooting stars, ambience, pan and zoom by that
 * share. When a location is entered, the controller's callback makes the camera fly to the
 * button's zoom target, and from then on the camera's Update leaves position and size to the
 * tweens.
 */
#include "navigation/map/globe_map_camera.h"

#include "core/audio/ambience/ambience.h"
#include "engine/animation/tweens.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_location_button.h"
#include "render/daynight/sun.h"
#include "render/lighting/scene_lighting.h"

namespace kivo {

REGISTER_COMPONENT(GlobeMapCamera, Behaviour);
REGISTER_COMPONENT(GlobeMapDistrictVariableLerper, Behaviour, sunInScene, shootingStarsInScene, camera);

void GlobeMapCamera::Awake() {
  Instance = this;
  Camera = GetComponent<kivo::Camera>();
  // The size before any offset; Update adds the offset to this value each time, so offsets do not
  // pile up.
  if (Camera) originalSize = Camera->OrthographicSize;
}

void GlobeMapCamera::Start() {
  CollectZoomTargets();
  if (const Ref<GlobeMapController> controller = GlobeMapController::GetInstance()) {
    // The callback holds its own reference and tests it, so a call after the camera is gone
    // answers 0. The camera is also the key by which OnDestroy removes the entry.
    controller->AddEnteringLocation(this, [self = Ref<GlobeMapCamera>(this)](const std::string& scene) {
      return self ? self->OnEnteringLocation(scene) : 0.0f;
    });
  }
}

void GlobeMapCamera::OnDestroy() {
  if (!GlobeMapController::HasInstance()) return;
  if (const Ref<GlobeMapController> controller = GlobeMapController::GetInstance()) {
    controller->RemoveEnteringLocation(this);
  }
}

void GlobeMapCamera::CollectZoomTargets() {
  zoomTargets = {};
  for (const Ref<MapLocationButton>& button : FindAllInScene<MapLocationButton>()) {
    // When several buttons share a scene title, the last one found supplies the target.
    if (zoomTargets.Contains(button->SceneTitle)) {
      zoomTargets.At(button->SceneTitle) = button->ZoomTransform;
    } else {
      zoomTargets.Add(button->SceneTitle, button->ZoomTransform);
    }
  }
}

Ref<GameObject> GlobeMapCamera::ZoomTargetFor(const std::string& sceneName) {
  const Ref<GameObject>* stored = zoomTargets.Find(sceneName);
  // A rebuilt map has destroyed the buttons that the targets were taken from.
  if (stored && !*stored) {
    CollectZoomTargets();
    // The collecting replaced the whole table, so the old pointer must not be used again and the
    // name is looked up anew.
    stored = zoomTargets.Find(sceneName);
  }
  return stored ? *stored : nullptr;
}

float GlobeMapCamera::OnEnteringLocation(const std::string& sceneName) {
  const Ref<GameObject> target = ZoomTargetFor(sceneName);
  // With no target there is no flight and no delay, and the camera stays under Update's control.
  if (!target || !Camera) return 0;
  // Set before the tweens start, as Update would otherwise write x and size back on each frame and
  // fight them.
  isZooming = true;
  const Vector3 point = target->Position();
  const Ref<GameObject> self = GetObject();
  Ref<kivo::Camera> camera = Camera;
  Tweens::NewSequence(this)
      .Append(Tweens::Move(self, {point.x, point.y, self->Position().z}, ZOOM_DURATION))
      .Join(Tweens::To(
          camera, [camera] { return camera ? camera->OrthographicSize : ZOOMED_ORTHO_SIZE; },
          [camera](float size) {
            if (camera) camera->OrthographicSize = size;
          },
          ZOOMED_ORTHO_SIZE, ZOOM_DURATION));
  return kZoomLoadDelay;
}

void GlobeMapCamera::Update() {
  if (isZooming || !Camera) return;
  SetPosition(Position().WithX(pan));
  Camera->OrthographicSize = originalSize + sizeOffset;
}

float GlobeMapDistrictVariableLerper::GetProgressToNeighborDistrict(Ref<GlobeDistrict>& centerDistrict,
                                                                    Ref<GlobeDistrict>& closestNeighborDistrict) {
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  if (!controller || !controller->DistrictManager) {
    Log::Error("GlobeMapController.GetInstance().DistrictManager.GetShownDistricts() is NULL");
    return 0;
  }
  const auto& shown = controller->DistrictManager->GetShownDistricts();
  for (int i = 0; i < 3; ++i) {
    if (!shown[i]) Log::Error("districtInfoContainer {} is NULL", i);
  }
  centerDistrict = shown[1]->District;
  const float c = centerDistrict->Position().x;
  // A centre district right of zero means that the row has shifted right, so entry 0 is the closer
  // neighbour; at zero or left of it, entry 2 is taken.
  closestNeighborDistrict = (c > 0 ? shown[0] : shown[2])->District;
  if (const Ref<MapAnimationManager>& animations = MapAnimationManager::Instance;
      animations && animations->ShouldControlLight()) {
    // While the map animation controls the light, the share is fixed at 1, so blends take the
    // neighbour's values in full.
    return 1;
  }
  const float n = closestNeighborDistrict->Position().x;
  // The share is 0 with the centre district at x = 0 and 1 with the neighbour there. For c = 10
  // and n = -30, n / (n - c) is 0.75, so the result is 0.25.
  return 1 - Abs(n / (n - c));
}

void GlobeMapDistrictVariableLerper::LateUpdate() {
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  // Tested here as well, so that a map that is not ready yet is passed over without logging an
  // error on each frame.
  if (!controller || !controller->DistrictManager || !controller->DistrictManager->GetShownDistricts()[1]) return;
  Ref<GlobeDistrict> centre, neighbour;
  const float p = GetProgressToNeighborDistrict(centre, neighbour);
  if (!centre || !neighbour) return;
  if (const Ref<SceneLighting>& lighting = SceneLighting::instance) {
    lighting->EnableLightColorOverrides(Lerp(Color(centre->SceneLightingMin), Color(neighbour->SceneLightingMin), p),
                                        Lerp(Color(centre->SceneLightingMax), Color(neighbour->SceneLightingMax), p));
    lighting->UpdateLights();
  }
  if (sunInScene) {
    sunInScene->SetStarAlphaModAndApply(Lerp(centre->starfieldAlphaMod, neighbour->starfieldAlphaMod, p));
    sunInScene->SetAuroraAlphaModAndApply(Lerp(centre->auroraAlphaMod, neighbour->auroraAlphaMod, p));
  }
  if (shootingStarsInScene) {
    shootingStarsInScene->RateOverTime = Lerp(centre->shootingStarChance, neighbour->shootingStarChance, p);
  }
  if (centre->Ambience && !centre->Ambience->IsActive) centre->Ambience->Restart();
  if (neighbour->Ambience) {
    // The IsActive tests make the ambience start or stop only when the share crosses the
    // tolerance, not on each frame.
    if (p >= AMBIENCE_ENABLE_TOLERANCE && !neighbour->Ambience->IsActive) {
      neighbour->Ambience->Restart();
    } else if (p < AMBIENCE_ENABLE_TOLERANCE && neighbour->Ambience->IsActive) {
      neighbour->Ambience->StopAllEffects();
    }
  }
  if (camera) {
    camera->SetPanAndZoom(Lerp(centre->CameraPan, neighbour->CameraPan, p),
                          Lerp(centre->CameraZoomOffset, neighbour->CameraZoomOffset, p));
  }
}

}  // namespace kivo
