/*
 * Swaps the materials of a map object for shared ones that follow the planet's shape, and feeds
 * the shader a springy tension made from sideways movement. Awake and Start find the renderer,
 * load the settings that all objects share and choose the materials. After that the caller drives
 * UpdateSkew with a movement, and the object writes its values into a property block lent by that
 * caller. It is listed with the controller's manager while enabled, and with its district from
 * Start until it is destroyed.
 */
#include "navigation/map/skewable_map_object.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/math/random.h"
#include "engine/scene/application.h"
#include "navigation/map/globe_district.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/map_materials.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

namespace {

constexpr const char* kObjectOpaque = "Materials/MapSkewedObjectOpaque";
constexpr const char* kObjectTransparent = "Materials/MapSkewedObjectTransparent";
constexpr float kMeshBoundsGrowth = 1.5f;

// Goes by the shader's name in either spelling, with case respected; the material must have a
// shader. A name can match both this test and the gradient one, and then both flags are set.
bool IsTransparentShader(const Material& material) {
  const std::string& name = material.GetShader()->Name;
  return (name.find("_transparent") != std::string::npos) || (name.find("Transparent") != std::string::npos);
}

bool IsGradientShader(const Material& material) {
  const std::string& name = material.GetShader()->Name;
  return (name.find("_gradient") != std::string::npos) || (name.find("Gradient") != std::string::npos);
}

using Settings = SkewableMapObject::Settings;

// The shader's properties that every skewed object sets, by their names in the shader.
constexpr std::pair<int Settings::*, const char*> kPropertyIds[] = {
    {&Settings::ObjectOriginPropertyID, "_ObjectOrigin"}, {&Settings::TensionPropertyID, "_Tension"},
    {&Settings::FlutterSpeedXID, "_FlutterSpeedX"},       {&Settings::ColorPropertyID, "_Color"},
    {&Settings::FlutterSpeedYID, "_FlutterSpeedY"},       {&Settings::FlutterStrengthXID, "_FlutterStrengthX"},
    {&Settings::FlutterStrengthYID, "_FlutterStrengthY"}, {&Settings::GlobalLightPropertyID, "_GlobalLight"},
};

// The planet's shape, as the opaque material holds it.
constexpr std::pair<float Settings::*, const char*> kPlanetShape[] = {
    {&Settings::LeanAmount, "_LeanAmount"},
    {&Settings::LeanSquash, "_LeanSquash"},
    {&Settings::Curvature, "_Curvature"},
};

// Each object's flutter, under the shader property it sets.
constexpr std::pair<int Settings::*, float SkewableMapObject::*> kFlutter[] = {
    {&Settings::FlutterSpeedXID, &SkewableMapObject::flutterSpeedX},
    {&Settings::FlutterSpeedYID, &SkewableMapObject::flutterSpeedY},
    {&Settings::FlutterStrengthXID, &SkewableMapObject::flutterStrengthX},
    {&Settings::FlutterStrengthYID, &SkewableMapObject::flutterStrengthY},
};

// Made once, when the first object needs them.
std::optional<SkewableMapObject::Settings>& Shared() {
  // Not destroyed at exit, so its materials are not released after the engine may have gone. The
  // optional lets it be emptied and filled again.
  [[clang::no_destroy]] static std::optional<SkewableMapObject::Settings> globalSettings;
  return globalSettings;
}

}  // namespace

REGISTER_COMPONENT(SkewableMapObject, Behaviour, pivotTransform, springFlexibility, springSpeedModifier,
                   increaseMeshBounds, useFanOutLeaning, flutterSpeedX, flutterSpeedY, flutterStrengthX,
                   flutterStrengthY, ColorModification);
REGISTER_STATE(SkewableMapObject, momentum, springOffset, springVelocity, isEnabled);

void SkewableMapObject::ResetGlobalSettings() { Shared().reset(); }

SkewableMapObject::Settings& SkewableMapObject::GlobalSettings() {
  if (Shared()) return *Shared();
  Settings& settings = Shared().emplace();
  for (const auto& [id, name] : kPropertyIds) settings.*id = ShaderProperty(name).Id;
  const Ref<Material> opaque = LoadMapMaterial(kObjectOpaque);
  const Ref<Material> transparent = LoadMapMaterial(kObjectTransparent);
  if (opaque) {
    for (const auto& [value, name] : kPlanetShape) settings.*value = opaque->GetFloat(name);
  }
  // The key is a sum of flags: 2 transparent, 4 gradient, 8 lit, 256 fan lean. The sixteen entries
  // cover every combination, so 266 is 256 + 8 + 2. OverrideShaderUpdate builds the same sums, and
  // the two must stay in agreement.
  auto& lookup = settings.MaterialLookup;
  lookup.Add(0, opaque);
  lookup.Add(4, MapMaterialVariant(opaque, {"GRADIENT"}));
  lookup.Add(8, MapMaterialVariant(opaque, {"LIT"}));
  lookup.Add(256, MapMaterialVariant(opaque, {"FAN_LEAN"}));
  lookup.Add(12, MapMaterialVariant(opaque, {"GRADIENT", "LIT"}));
  lookup.Add(260, MapMaterialVariant(opaque, {"GRADIENT", "FAN_LEAN"}));
  lookup.Add(264, MapMaterialVariant(opaque, {"FAN_LEAN", "LIT"}));
  lookup.Add(268, MapMaterialVariant(opaque, {"GRADIENT", "LIT", "FAN_LEAN"}));
  lookup.Add(2, transparent);
  lookup.Add(6, MapMaterialVariant(transparent, {"GRADIENT"}));
  lookup.Add(10, MapMaterialVariant(transparent, {"LIT"}));
  lookup.Add(258, MapMaterialVariant(transparent, {"FAN_LEAN"}));
  lookup.Add(14, MapMaterialVariant(transparent, {"GRADIENT", "LIT"}));
  lookup.Add(262, MapMaterialVariant(transparent, {"GRADIENT", "FAN_LEAN"}));
  lookup.Add(266, MapMaterialVariant(transparent, {"FAN_LEAN", "LIT"}));
  lookup.Add(270, MapMaterialVariant(transparent, {"GRADIENT", "LIT", "FAN_LEAN"}));
  return settings;
}

void SkewableMapObject::Awake() {
  meshRenderer = GetComponent<MeshRenderer>();
  playsetLitObject = GetComponent<PlaysetLitObject>();
  if (playsetLitObject) playsetLitObject->SkewableMapObject = this;
  svgMesh = GetComponent<SvgMeshInterface>();
  if (svgMesh) svgMesh->ShaderOverrideListener = this;
}

void SkewableMapObject::OnEnable() {
  if (const Ref<GlobeMapController> controller = GlobeMapController::GetInstance()) {
    if (controller->SkewableObjectManager) controller->SkewableObjectManager->AddSkewableMapObject(this);
  }
}

void SkewableMapObject::OnDisable() {
  if (!GlobeMapController::HasInstance()) return;
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  if (controller && controller->SkewableObjectManager) {
    controller->SkewableObjectManager->RemoveSkewableMapObject(this);
  }
}

void SkewableMapObject::Start() {
  cachedTransform = GetObject();
  GlobalSettings();
  TakeRenderer();
  // The art may have chosen its materials before this object became its listener.
  if (svgMesh && !isSetup) OverrideShaderUpdate(svgMesh->isUnlit, svgMesh->isInWater, false);
  if (increaseMeshBounds) {
    meshFilter = GetComponent<MeshFilter>();
    if (const Ref<Mesh> mesh = meshFilter ? meshFilter->OwnMesh() : nullptr) {
      // The shader moves the vertices, but culling goes by these bounds, so an object that leans
      // far could vanish near the screen's edge. A width of 2 becomes 3, half a unit more on
      // either side.
      const Bounds bounds = mesh->GetBounds();
      mesh->SetBounds({bounds.center, bounds.size * kMeshBoundsGrowth});
    }
  }
  if (const Ref<GlobeDistrict> district = GetComponentInParent<GlobeDistrict>(Inactive::Include)) {
    district->RegisterSkewable(this);
  }
}

void SkewableMapObject::OnDestroy() {
  // With enlarged bounds the filter's own copy of the mesh goes with it, as the filter does.
  if (const Ref<GlobeDistrict> district = GetComponentInParent<GlobeDistrict>(Inactive::Include)) {
    district->RemoveSkewable(this);
  }
}

void SkewableMapObject::TakeRenderer() {
  if (meshRenderer) return;
  if (svgMesh) {
    if (const Ref<SVGMeshComponent> component = svgMesh->MeshComponent()) meshRenderer = component->GetMeshRenderer();
  }
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
}

// Skips the work when neither value has changed, unless forced. Without a renderer the values are
// kept but isSetup is not set, so a first call that came too early does not block a later one with
// the same values. inWater is compared and stored, and has no part in the choice of material.
void SkewableMapObject::OverrideShaderUpdate(bool unlit, bool inWater, bool tryForceUpdate) {
  if (!Application::IsPlaying()) return;
  if (!tryForceUpdate && isSetup && unlit == isUnlit && inWater == isInWater) return;
  Settings& settings = GlobalSettings();
  isInWater = inWater;
  isUnlit = unlit;
  TakeRenderer();
  if (!meshRenderer) return;
  List<Ref<Material>> materials = meshRenderer->SharedMaterials;
  for (Ref<Material>& material : materials) {
    if (!material) continue;
    // A lit gradient object with fan leaning gets 264 + 4 = 268. Transparency and gradient are
    // read from the material now in the slot, so each slot can get a different replacement.
    int flags = useFanOutLeaning ? (unlit ? 256 : 264) : (unlit ? 0 : 8);
    if (IsTransparentShader(*material)) flags += 2;
    if (IsGradientShader(*material)) flags += 4;
    const Ref<Material>* replacement = settings.MaterialLookup.Find(flags);
    material = replacement ? *replacement : nullptr;
  }
  meshRenderer->SetSharedMaterials(materials);
  isSetup = true;
}

const List<Ref<Material>>& SkewableMapObject::GetOrMakeOverriddenMaterials() {
  TakeRenderer();
  static const List<Ref<Material>> none;
  return meshRenderer ? meshRenderer->OwnMaterials() : none;
}

// Each early return also leaves the spring untouched, so an object far off to the side keeps its
// last offset until it comes back into range.
void SkewableMapObject::UpdateSkew(PropertyBlock& block, float movement) {
  if (!isEnabled) return;
  if (!cachedTransform) {
    Log::Warning("{} does not seem to be fully initialised yet", GetObject()->HierarchyName());
    return;
  }
  if (!meshRenderer) return;
  if (Abs(meshRenderer->GetBounds().center.x) > CAMERA_SAFE_ZONE_POSITION) return;
  // The block is shared between objects, and a rigid one sets no tension; without clearing, it
  // would take on the tension of the object before.
  block.Clear();
  ApplyShaderPropertiesToPropertyBlock(block, movement);
  if (playsetLitObject) playsetLitObject->PlaysetLitObject::ApplyShaderPropertiesToPropertyBlock(block, false);
  meshRenderer->SetPropertyBlock(block);
}

void SkewableMapObject::ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block, float positionXDelta) {
  const Settings& settings = GlobalSettings();
  const Vector3 pivot = GetPivot();
  block.SetVector(settings.ObjectOriginPropertyID, {pivot.x, pivot.y, pivot.z, 0});
  for (const auto& [id, value] : kFlutter) block.SetFloat(settings.*id, this->*value);
  block.SetColor(settings.ColorPropertyID, ColorModification);
  // TryGetSkewing moves the spring on, so a second call in the same step would advance it twice. A
  // rigid object sets no tension here.
  if (const std::optional<float> tension = TryGetSkewing(positionXDelta)) {
    block.SetFloat(settings.TensionPropertyID, *tension);
  }
}

std::optional<float> SkewableMapObject::TryGetSkewing(float movement) {
  if (Approximately(springFlexibility, 0)) return std::nullopt;
  const float dt = Time::Delta();
  momentum = Lerp(momentum, movement * -MOMENTUM_TO_SIZE_MODIFIER, dt * MOMENTUM_SPEED * springSpeedModifier);
  const float limit = MAX_SPRING_OFFSET * springFlexibility;
  // Abs keeps the lower bound below the upper one when the flexibility is negative: -1 gives the
  // same range as 1.
  springOffset = Clamp(springOffset + springVelocity * springSpeedModifier + springSpeedModifier * momentum,
                       -Abs(limit), Abs(limit));
  // The velocity chases a value opposite to the offset, which pulls the object back: at an offset
  // of 0.4 it heads for -0.2. As it lags behind, the object can swing past the middle before it
  // settles.
  springVelocity = Lerp(springVelocity, springOffset * -0.5f, dt * SPRING_SPEED * springSpeedModifier);
  return springOffset;
}

Vector3 SkewableMapObject::GetPivot() const { return pivotTransform ? pivotTransform->Position() : Position(); }

// A parabola, equal on both sides of the centre: with a curvature of 0.01, x = 10 and x = -10 both
// give -1.
float SkewableMapObject::GetSkewPivotOffset() const {
  const float x = GetPivot().x;
  return -(x * x) * GlobalSettings().Curvature;
}

// Grows in proportion to x and changes sign at the centre, so objects on either side tilt opposite
// ways.
float SkewableMapObject::GetSkewAngle() const {
  const Settings& settings = GlobalSettings();
  return GetPivot().x * settings.Curvature * settings.LeanAmount * LEAN_TO_ANGLE_MODIFIER;
}

void SkewableMapObject::RandomizeWobblyness() {
  // Multiplied in place, so repeated calls add up: two can take 1 to anywhere from 0.81 to 1.21.
  // The speed is drawn afresh each time, and a flexibility of 0 stays rigid.
  springFlexibility *= Random::Range(0.9f, 1.1f);
  springSpeedModifier = Random::Range(0.7f, 1.3f);
}

}  // namespace kivo
