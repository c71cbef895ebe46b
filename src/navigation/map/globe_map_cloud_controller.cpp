/*
 * Drifts a pool of cloud objects across the sky as the globe turns. Each late update reads the
 * scroller's movement, may take one cloud from the pool, and then moves and tints the clouds in
 * use or parks those beyond the visible radius. From Awake on, a cloud is either in the available
 * list or in use; Spawn and ReturnToPool move it between the two.
 */
#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/globe_map_sky.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

namespace {

constexpr Vector2 kParked{0, 100};
constexpr float kSpawnX =
    GlobeMapCloudController::VISIBLE_AREA_RADIUS - GlobeMapCloudController::VISIBLE_AREA_EDGE_DISTANCE_TO_SPAWN_AT;

}  // namespace

REGISTER_STRUCT(GlobeMapCloudController::FakeDistanceSettings, LocalPosY, Scale, ScrollSpeedMod, Probability,
                Whiteness);
REGISTER_COMPONENT(GlobeMapCloudController, Behaviour, scroller, trySpawnInterval, distanceVariations);

// Probability is a running upper bound, not a share, so the values must never fall along the list
// and must end at 1. Bounds of 0.5, 0.3 and 0.7 become 0.5, 0.5 and 1: the second entry is then
// never picked, and the third takes the upper half.
void GlobeMapCloudController::OnValidate() {
  for (int i = 1; i < distanceVariations.Count(); ++i) {
    distanceVariations[i].Probability = Max(distanceVariations[i].Probability, distanceVariations[i - 1].Probability);
  }
  if (!distanceVariations.empty()) distanceVariations.back().Probability = 1;
}

void GlobeMapCloudController::Awake() {
  for (const Ref<GameObject>& child : GetObject()->Children()) availableCloudObjects.Add(child);
}

// Takes the first entry whose bound reaches r, so the order of the list matters. The list must not
// be empty, which LateUpdate checks before it spawns.
const GlobeMapCloudController::FakeDistanceSettings& GlobeMapCloudController::PickSettings(float r) const {
  for (const FakeDistanceSettings& settings : distanceVariations) {
    if (settings.Probability >= r) return settings;
  }
  return distanceVariations.back();
}

void GlobeMapCloudController::LateUpdate() {
  const float movement = scroller ? scroller->GetDeltaMovement() : 0;
  // The timer restarts only when a cloud can be spawned, so with an empty pool the test repeats
  // each frame and a returned cloud can leave again without a further wait.
  if (Time::Now() > nextSpawnCheckTime && !availableCloudObjects.empty() && !distanceVariations.empty()) {
    nextSpawnCheckTime = Time::Now() + trySpawnInterval;
    Spawn(movement);
  }
  // Runs backwards because ReturnToPool removes entry i, which leaves the lower indices still to
  // be visited unchanged.
  for (int i = cloudsInUse.Count() - 1; i >= 0; --i) {
    const Cloud& cloud = cloudsInUse[i];
    const Vector3 local = cloud.Transform->LocalPosition();
    if (Abs(local.x) > VISIBLE_AREA_RADIUS) {
      ReturnToPool(i);
      continue;
    }
    cloud.Transform->SetLocalPosition(local.WithX(local.x + cloud.Settings.ScrollSpeedMod * movement));
    ColorCloud(cloud);
  }
}

void GlobeMapCloudController::Spawn(float movement) {
  const int pick = Random::Range(0, availableCloudObjects.Count());
  const Ref<GameObject> transform = availableCloudObjects[pick];
  // A cloud starts on the side the movement comes from, so that it crosses the view; a globe at
  // rest counts as moving right.
  const float startX = movement >= 0 ? -kSpawnX : kSpawnX;
  Cloud cloud{transform, nullptr, PickSettings(Random::Range(0.0f, 1.0f))};
  const Vector3 local = transform->LocalPosition();
  transform->SetLocalPosition({startX, cloud.Settings.LocalPosY, local.z});
  const Vector3 scale = transform->LocalScale();
  transform->SetLocalScale({cloud.Settings.Scale, cloud.Settings.Scale, scale.z});
  // Lower clouds come first among their siblings.
  if (const Ref<GameObject> parent = transform->Parent()) {
    List<Ref<GameObject>> siblings = parent->Children();
    siblings.Sort([](const Ref<GameObject>& a, const Ref<GameObject>& b) {
      const float ay = a->LocalPosition().y, by = b->LocalPosition().y;
      return !Approximately(ay, by) && ay < by;
    });
    for (int i = 0; i < siblings.Count(); ++i) siblings[i]->SetSiblingIndex(i);
  }
  if (const Ref<ComponentContainer> container = GetComponent<ComponentContainer>()) {
    container->DepthSorting.CalculateBaseThickness();
  }
  cloud.SVGMeshInterface = transform->GetComponent<SvgMeshInterface>();
  cloudsInUse.Add(cloud);
  availableCloudObjects.RemoveAt(pick);
}

void GlobeMapCloudController::ReturnToPool(int index) {
  const Cloud cloud = cloudsInUse[index];
  const Vector3 local = cloud.Transform->LocalPosition();
  cloud.Transform->SetLocalPosition({kParked.x, kParked.y, local.z});
  availableCloudObjects.Add(cloud.Transform);
  cloudsInUse.RemoveAt(index);
}

// Whiteness 0 gives the sky's own colour at the cloud's height, and 1 gives plain white. The tint
// is worked out each frame because both the height and the sky can change.
void GlobeMapCloudController::ColorCloud(const Cloud& cloud) {
  if (!cloud.SVGMeshInterface) return;
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  if (!controller || !controller->SkyController) return;
  Color32 top, bottom;
  controller->SkyController->GetCurrentSkyColor(top, bottom);
  const float t = controller->SkyController->GetNormalizedYForPositionOnSky(cloud.Transform->Position().y);
  const Color c = Lerp(Lerp(Color(bottom), Color(top), t), Color::White(), cloud.Settings.Whiteness);
  cloud.SVGMeshInterface->SetColor(c);
}

}  // namespace kivo
