/*
 * Runs one district of the globe: its ambience range, sky defaults, ground seams and moving parts.
 * Awake gathers the ambience and sways from the children, while squashes and skewables are
 * registered from outside. SetActive and SetInactive then switch these lists together as the
 * district joins or leaves its parent. SetColors repaints the seams by writing vertex colours into
 * the meshes, and Beat plays one squash at a time. A small plane test for the corners of the flat
 * map is defined here too.
 */
#include "navigation/map/globe_district.h"

#include "core/audio/ambience/ambience.h"
#include "core/audio/audio_params.h"
#include "engine/base/enum_name.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "interactions/motion/squash.h"
#include "interactions/motion/sway.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/map_colors.h"
#include "navigation/map/map_location_button.h"
#include "navigation/map/skewable_map_object.h"

namespace kivo {

namespace {

// An ambience is heard from one district's width away, and fully within half of one.
constexpr float kAmbienceMinDistance = 20;
constexpr float kAmbienceMaxDistance = 41;

Ref<Mesh> OwnMeshOf(const Ref<GameObject>& target) {
  if (!target) return nullptr;
  const Ref<MeshFilter> filter = target->GetComponent<MeshFilter>();
  return filter ? filter->OwnMesh() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(DistrictBlendArea, Behaviour, Rectangle, UseLerpFromRightToLeft, IsOutline, targetRenderer);
REGISTER_COMPONENT(GlobeDistrict, Behaviour, DistrictType, starfieldAlphaMod, auroraAlphaMod, shootingStarChance,
                   CameraPan, CameraZoomOffset, SkyColorDayTop, SkyColorDayBottom, SkyColorNightTop,
                   SkyColorNightBottom, SceneLightingMin, SceneLightingMax, BuildingSlots, blendAreas,
                   LeftBlendColorFill, LeftBlendColorOutline);

void DistrictBlendArea::ResetMesh(Color32 originalColor) {
  const Ref<Mesh> mesh = OwnMeshOf(targetRenderer);
  if (!mesh) return;
  // Keeps the number of colours the mesh already has, so a mesh without vertex colours still has
  // none afterwards.
  mesh->SetColors(std::vector<Color32>(mesh->Colors().size(), originalColor));
}

// Blends on top of the colours now in the mesh. Repeating it without a ResetMesh in between
// therefore pushes graded vertices further towards the blend colour.
void DistrictBlendArea::RecalculateBlending(Color32 blendColor) {
  const Ref<Mesh> mesh = OwnMeshOf(targetRenderer);
  if (!mesh) return;
  const List<Vector3>& vertices = mesh->Vertices();
  std::vector<Color32> colors(mesh->Colors().begin(), mesh->Colors().end());
  // Vertices that have no colour yet count as white, so there is one colour for each vertex before
  // the loop indexes them.
  colors.resize(vertices.size(), Color32(255, 255, 255));
  const float left = Rectangle.BlPos.x;
  const float right = Rectangle.BlPos.x + Rectangle.Size.x;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The vertices are in the target's space but the rectangle is in this object's, so each point
    // goes through world space before the test.
    const Vector3 world = targetRenderer->TransformPoint(vertices[i]);
    const Vector3 local = GetObject()->InverseTransformPoint(world);
    if (!Rectangle.Contains({local.x, local.y})) continue;
    // With the lerp on, the left edge keeps its colour and the right edge takes the blend colour
    // in full. For a rectangle from x = 2 to 6, a vertex at 3 is blended by 0.25.
    colors[i] = UseLerpFromRightToLeft ? map_colors::Lerp32(colors[i], blendColor, InverseLerp(left, right, local.x))
                                       : blendColor;
  }
  mesh->SetColors(colors);
}

void GlobeDistrict::OnValidate() {
  // While the type stays the same, values tuned by hand are left alone; a new type overwrites both
  // the starfield and the shooting star value. The aurora value is not touched.
  if (DistrictType == previousDistrictType) return;
  previousDistrictType = DistrictType;
  starfieldAlphaMod = GetOriginalStarfieldAlphaMod();
  shootingStarChance = GetOriginalShootingStarChance();
}

void GlobeDistrict::Awake() {
  Ambience = GetComponentInChildren<kivo::Ambience>(Inactive::Include);
  if (Ambience) {
    backgroundAmbience = Ambience->GetComponent<AudioParams>();
    if (backgroundAmbience) {
      backgroundAmbience->MinDistance = kAmbienceMinDistance;
      backgroundAmbience->MaxDistance = kAmbienceMaxDistance;
    }
    for (const Ref<AudioParams>& effect : Ambience->ShortEffectsDay) {
      if (!effect) continue;
      effect->MinDistance = kAmbienceMinDistance;
      effect->MaxDistance = kAmbienceMaxDistance;
    }
  }
  // Inactive children are included, so that SetActive and SetInactive reach sways that were
  // switched off when this ran.
  sways = GetComponentsInChildren<Sway>(Inactive::Include);
}

float GlobeDistrict::GetOriginalStarfieldAlphaMod() const {
  switch (DistrictType) {
    case DistrictTypeEnum::None: return 0;
    case DistrictTypeEnum::Rural: return STARFIELD_ALPHA_MOD_RURAL;
    case DistrictTypeEnum::Suburban: return STARFIELD_ALPHA_MOD_SUBURBAN;
    case DistrictTypeEnum::Urban: return STARFIELD_ALPHA_MOD_URBAN;
  }
  // Reached only by a value outside the enum, since each named type returns above.
  Log::Error("{} hasn't been properly implemented yet!", EnumName(DistrictType));
  return 0;
}

float GlobeDistrict::GetOriginalShootingStarChance() const {
  switch (DistrictType) {
    case DistrictTypeEnum::None: return 0;
    // The base chance is scaled by type: suburban gives 0.033 * 0.4 = 0.0132, urban 0.033 * 0.1 =
    // 0.0033.
    case DistrictTypeEnum::Rural: return SHOOTING_STAR_CHANCE * SHOOTING_STAR_CHANCEMOD_RURAL;
    case DistrictTypeEnum::Suburban: return SHOOTING_STAR_CHANCE * SHOOTING_STAR_CHANCEMOD_SUBURBAN;
    case DistrictTypeEnum::Urban: return SHOOTING_STAR_CHANCE * SHOOTING_STAR_CHANCEMOD_URBAN;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(DistrictType));
  return 0;
}

void GlobeDistrict::SetInactive(float offset) {
  isActive = false;
  // Detaching comes first, so the position set next no longer depends on the old parent.
  GetObject()->SetParent(nullptr);
  GetObject()->SetPosition({offset, 0, 0});
  if (Ambience) Ambience->StopAllEffects();
  for (const Ref<Squash>& squash : squashes) {
    if (squash) squash->StopUpdating();
  }
  for (const Ref<Sway>& sway : sways) {
    if (sway) sway->Disable();
  }
  for (const Ref<SkewableMapObject>& skewable : skewables) {
    if (skewable) skewable->Disable();
  }
}

void GlobeDistrict::SetActive(const Ref<GameObject>& parent, float offset) {
  isActive = true;
  // The world pose is kept while the parent changes, and then only local x is replaced. The
  // ambience is not started here; the variable lerper restarts it.
  GetObject()->SetParent(parent, Keep::WorldPose);
  GetObject()->SetLocalPosition(GetObject()->LocalPosition().WithX(offset));
  for (const Ref<Squash>& squash : squashes) {
    if (squash) squash->StartUpdating();
  }
  for (const Ref<Sway>& sway : sways) {
    if (sway) sway->Enable();
  }
  for (const Ref<SkewableMapObject>& skewable : skewables) {
    if (skewable) skewable->Enable();
  }
}

void GlobeDistrict::SetColors(Color rightDistrictBlendColorFill, Color rightDistrictBlendColorOutline) {
  if (blendAreas.empty()) return;
  // The reset comes once, before the loop: resetting for each area would wipe what an earlier area
  // had blended into the same mesh.
  if (blendAreas[0]) blendAreas[0]->ResetMesh(LeftBlendColorFill);
  for (const Ref<DistrictBlendArea>& area : blendAreas) {
    if (!area) continue;
    area->RecalculateBlending(area->IsOutline ? rightDistrictBlendColorOutline : rightDistrictBlendColorFill);
  }
}

void GlobeDistrict::Beat() {
  if (squashes.empty()) return;
  // The index starts at -1, so the first beat plays entry 0; three squashes go 0, 1, 2, 0. An
  // empty entry uses up its beat without a squash. The check above keeps the modulo from dividing
  // by zero.
  lastSquashIndex = (lastSquashIndex + 1) % squashes.Count();
  if (const Ref<Squash>& squash = squashes[lastSquashIndex]) squash->DoSquash(false);
}

void GlobeDistrict::AddSquashes(const List<Ref<Squash>>& squashList) {
  for (const Ref<Squash>& squash : squashList) squashes.Add(squash);
}

bool CornerPoint::ShouldUsePoint(Vector3 testPoint) const {
  // A point exactly on a plane still counts: distances of -2 and 0 pass, -2 and 0.1 do not.
  return !(plane1.DistanceTo(testPoint) > 0) && !(plane2.DistanceTo(testPoint) > 0);
}

}  // namespace kivo
