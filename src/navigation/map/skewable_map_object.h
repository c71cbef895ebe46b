#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "render/lighting/playset_lit_object.h"
#include "render/mesh/svg_mesh_shader_override.h"

namespace kivo {

class Material;
class MeshFilter;
class MeshRenderer;
class PropertyBlock;
class SvgMeshInterface;

/// A building, tree or prop on the globe: drawn bent around the little planet, leaning outwards, and wobbling on a
/// spring when the globe turns.
class SkewableMapObject : public Behaviour, public ISvgMeshShaderOverride, public IShaderPropertySource {
 public:
  static constexpr float CAMERA_SAFE_ZONE_POSITION = 30;
  static constexpr float LEAN_TO_ANGLE_MODIFIER = 60;
  static constexpr float MOMENTUM_SPEED = 14;
  static constexpr float SPRING_SPEED = 7;
  static constexpr float MOMENTUM_TO_SIZE_MODIFIER = 0.08f;
  static constexpr float MAX_SPRING_OFFSET = 0.18f;

  /// What all skewed objects share: the shader's property ids, the planet's shape and the material variants.
  struct Settings {
    int ObjectOriginPropertyID = 0;
    int TensionPropertyID = 0;
    int FlutterSpeedXID = 0;
    int ColorPropertyID = 0;
    int FlutterSpeedYID = 0;
    int FlutterStrengthXID = 0;
    int FlutterStrengthYID = 0;
    int GlobalLightPropertyID = 0;
    float LeanAmount = 0;
    float LeanSquash = 0;
    float Curvature = 0;
    OrderedMap<int, Ref<Material>> MaterialLookup;
  };

  static Settings& GlobalSettings();
  /// Forgets the shared materials, so that the next object builds them anew.
  static void ResetGlobalSettings();

  Ref<GameObject> pivotTransform;
  float springFlexibility = 0;
  float springSpeedModifier = 1;
  bool increaseMeshBounds = false;
  bool useFanOutLeaning = false;
  float flutterSpeedX = 0;
  float flutterSpeedY = 0;
  float flutterStrengthX = 0;
  float flutterStrengthY = 0;
  Color ColorModification = Color::White();

  void OverrideShaderUpdate(bool unlit, bool inWater, bool tryForceUpdate) override;
  const List<Ref<Material>>& GetOrMakeOverriddenMaterials() override;
  void ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block) override {
    ApplyShaderPropertiesToPropertyBlock(block, 0);
  }
  void SetColorModification(Color color) override { ColorModification = color; }
  void ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block, float positionXDelta);
  void UpdateSkew(PropertyBlock& block, float movement);
  void Enable() { isEnabled = true; }
  void Disable() { isEnabled = false; }
  Vector3 GetPivot() const;
  Ref<GameObject> GetPivotTransform() const { return pivotTransform; }
  void OverridePivot(const Ref<GameObject>& pivot) { pivotTransform = pivot; }
  float GetSkewPivotOffset() const;
  float GetSkewAngle() const;
  void RandomizeWobblyness();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<float> TryGetSkewing(float movement);
  void TakeRenderer();

  Ref<MeshRenderer> meshRenderer;
  Ref<PlaysetLitObject> playsetLitObject;
  Ref<SvgMeshInterface> svgMesh;
  Ref<GameObject> cachedTransform;
  Ref<MeshFilter> meshFilter;
  float momentum = 0;
  float springOffset = 0;
  float springVelocity = 0;
  bool isSetup = false;
  bool isUnlit = false;
  bool isInWater = false;
  bool isEnabled = true;
};

/// Steps the springs of every skewed object on the globe, once a frame, with the globe's movement.
class SkewableMapObjectManager : public Behaviour {
 public:
  Ref<class GlobeMapScroller> scroller;

  void AddSkewableMapObject(const Ref<SkewableMapObject>& object) { objects.Add(object); }
  void RemoveSkewableMapObject(const Ref<SkewableMapObject>& object) { objects.Remove(object); }
  const List<Ref<SkewableMapObject>>& Objects() const { return objects; }
  void UpdateSkew();

 protected:
  void Awake() override;

 private:
  List<Ref<SkewableMapObject>> objects;
  std::unique_ptr<PropertyBlock> propertyBlock;
};

/// Keeps a touch area on its skewed art as the shader lowers and leans it.
class SkewedMapInputArea : public Behaviour {
 public:
  Ref<SkewableMapObject> TargetBoundsObject;
  Ref<class CollisionArea> collisionArea;

 protected:
  void Start() override;

 private:
  void Update() override;

  float originalY = 0;
  Ref<GameObject> skewTransform;
};

/// Gives a district's ground the materials that bend it around the globe.
class GlobeMapGround : public Behaviour, public ISvgMeshShaderOverride {
 public:
  struct Settings {
    OrderedMap<int, Ref<Material>> MaterialLookup;
  };

  static Settings& GlobalSettings();
  static void ResetGlobalSettings();

  void OverrideShaderUpdate(bool unlit, bool inWater, bool tryForceUpdate) override;
  const List<Ref<Material>>& GetOrMakeOverriddenMaterials() override;

 protected:
  void Awake() override;

 private:
  bool isSetup = false;
  Ref<MeshRenderer> meshRenderer;
};

}  // namespace kivo
