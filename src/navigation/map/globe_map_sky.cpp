/*
 * Draws the sky as a single quad and recolours it on each managed late update. Start publishes the
 * blend curve, looks up the sun and builds the mesh; after that each update fetches the current
 * top and bottom colours, eases vertexColors towards them and uploads a composited copy. The eased
 * colours and the drawn ones stay in separate arrays, so the camera's background never feeds back
 * into the easing. Vertices 0 and 1 are the top edge and 2 and 3 the bottom, an order that both
 * the triangles and the recolouring rely on.
 */
#include "navigation/map/globe_map_sky.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_camera.h"
#include "navigation/map/map_animation.h"
#include "navigation/map/map_colors.h"
#include "render/daynight/sun.h"

namespace kivo {

namespace {

// Share of the remaining colour gap closed per second of frame time: a 1/60 s frame closes about a
// sixth of it.
constexpr float kColorFollow = 10;

}  // namespace

REGISTER_STRUCT(GlobeMapSky::IntVector2, x, y);
REGISTER_COMPONENT(GlobeMapSky, ComponentContainer, size, offsetY, material, interpolationCurve);

void GlobeMapSky::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
}

void GlobeMapSky::Start() {
  // The curve is copied to a static so that GetSkyColorsForDistricts works without a sky object.
  // Every instance shares it, and the last one to start sets it.
  colorInterpolationCurve = interpolationCurve;
  SunInScene = FindInScene<Sun>();
  BuildMesh();
}

void GlobeMapSky::BuildMesh() {
  // Its colours change only from its top to its bottom, so it is one quad: the software driver pays for each edge
  // between triangles at every sample beside it.
  vertexCountEdge = 2;
  vertexCountTotal = 2 * vertexCountEdge;
  vertices.assign(vertexCountTotal, Vector3::Zero());
  uvs.assign(vertexCountTotal, Vector2::Zero());
  // Transparent black lets the background show at first, and the sky then fades in through the
  // easing.
  vertexColors.assign(vertexCountTotal, Color32(0, 0, 0, 0));
  vertexLowestY = 10000;
  vertexHighestY = -10000;
  for (int i = 0; i < vertexCountTotal; ++i) {
    // With size 40 by 20 and offsetY -5, x is -20 or 20, and y is 15 for the top pair and -5 for
    // the bottom pair.
    const float x = static_cast<float>(size.x) * (static_cast<float>(i % vertexCountEdge) - 0.5f);
    const float y = i < vertexCountEdge ? static_cast<float>(size.y) + offsetY : offsetY;
    vertices[i] = {x, y, 0};
    uvs[i] = {x, y};
    vertexLowestY = Min(vertexLowestY, y);
    vertexHighestY = Max(vertexHighestY, y);
  }
  tris = {0, 1, 2, 1, 3, 2};
  const Ref<MeshFilter> filter = GetObject()->GetOrAddComponent<MeshFilter>();
  const Ref<MeshRenderer> renderer = GetObject()->GetOrAddComponent<MeshRenderer>();
  mesh = MakeAsset<Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetUv(uvs);
  ShowColors();
  mesh->SetTriangles(tris);
  filter->SetSharedMesh(mesh);
  if (material) renderer->SetSharedMaterial(material);
}

void GlobeMapSky::GetSkyColorsForDistricts(const GlobeDistrict& centre, const GlobeDistrict& neighbour,
                                           float dayToNightLerp, float progress, Color32& colorTop,
                                           Color32& colorBottom) {
  using map_colors::Lerp32;
  const Color32 centreTop = Lerp32(centre.SkyColorDayTop, centre.SkyColorNightTop, dayToNightLerp);
  const Color32 centreBottom = Lerp32(centre.SkyColorDayBottom, centre.SkyColorNightBottom, dayToNightLerp);
  const Color32 neighbourTop = Lerp32(neighbour.SkyColorDayTop, neighbour.SkyColorNightTop, dayToNightLerp);
  const Color32 neighbourBottom = Lerp32(neighbour.SkyColorDayBottom, neighbour.SkyColorNightBottom, dayToNightLerp);
  const float a = colorInterpolationCurve.Evaluate(progress);
  colorBottom = Lerp32(centreBottom, neighbourBottom, a);
  colorTop = Lerp32(centreTop, neighbourTop, a);
}

void GlobeMapSky::GetCurrentSkyColor(Color32& colorTop, Color32& colorBottom) const {
  // A running map animation overrides the districts' colours, yet its colours are still eased in
  // by the late update.
  if (const Ref<MapAnimationManager>& animations = MapAnimationManager::Instance;
      animations && animations->ShouldControlSkyColor()) {
    animations->GetSkyColor(colorTop, colorBottom);
    return;
  }
  Ref<GlobeDistrict> centre, neighbour;
  const float p = GlobeMapDistrictVariableLerper::GetProgressToNeighborDistrict(centre, neighbour);
  // Both outputs keep the caller's values when either district is missing.
  if (!centre || !neighbour) return;
  const float dayToNight = SunInScene ? SunInScene->GetDayToNightLerp() : 0;
  GetSkyColorsForDistricts(*centre, *neighbour, dayToNight, p, colorTop, colorBottom);
}

// The bottom edge gives 0, but the top need not give 1: with edges at -5 and 15 it gives 20 / 15,
// about 1.33.
float GlobeMapSky::GetNormalizedYForPositionOnSky(float worldPosY) const {
  // Divided by the top's height rather than the strip's: the clouds' tints were chosen with it.
  return (worldPosY - vertexLowestY) / vertexHighestY;
}

void GlobeMapSky::ManagedLateUpdate() {
  ComponentContainer::ManagedLateUpdate();
  if (!mesh) return;
  Color32 top, bottom;
  GetCurrentSkyColor(top, bottom);
  const float t = Time::Delta() * kColorFollow;
  for (int i = 0; i < vertexCountTotal; ++i) {
    vertexColors[i] = map_colors::Lerp32(vertexColors[i], i < vertexCountEdge ? top : bottom, t);
  }
  ShowColors();
}

void GlobeMapSky::ShowColors() {
  const Ref<Camera> camera = Camera::Main();
  // Without a camera that clears, the screen is cleared black.
  const Color32 behind =
      camera && camera->Clear == CameraClear::SolidColor ? Color32(camera->BackgroundColor) : Color32(0, 0, 0);
  shownColors.resize(vertexColors.size());
  for (size_t i = 0; i < vertexColors.size(); ++i) shownColors[i] = map_colors::Over(vertexColors[i], behind);
  mesh->SetColors(shownColors);
}

}  // namespace kivo
