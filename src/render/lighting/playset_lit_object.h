#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class LightSource;
class PropertyBlock;
class Renderer;

/// Adds values of its own to a lit object's property block, as the globe's skewed objects do.
class IShaderPropertySource {
 public:
  virtual ~IShaderPropertySource() = default;

  virtual void ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block) = 0;
  /// A colour that multiplies the object's own.
  virtual void SetColorModification(Color color) = 0;
};

/// Tints its renderer by the scene's light and by the lamps near it.
class PlaysetLitObject : public Behaviour {
 public:
  bool useObjectLighting = true;
  /// A part takes the light of the whole thing.
  bool useBaseAsLightTransform = true;
  bool isSprite = false;
  /// Widens every light's reach on this object.
  float lightTransformRadius = 0;
  Ref<GameObject> lightTransform;
  float minimumBrightness = 0;
  Ref<IShaderPropertySource> SkewableMapObject;

  /// Returns whether the colour was worked out anew; it is filled in either way.
  bool TryGetUpdatedColor(Color& color, bool force = false);
  void ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block, bool force = false);
  static Color SetMinBrightness(Color color, float minBrightness);
  /// The light that this object itself shows, or none.
  void UseAsLightSource(const Ref<LightSource>& newLightSource);
  void SetMinimumBrightness(float brightness);
  static Ref<Camera> MainCamera();
  void CheckIfBase();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnWillRender(Camera& camera) override;

 private:
  enum class UsesBase { Undecided, Yes, No };

  void UpdateLight();
  /// Whether every change of what its colour is worked out from reaches its renderer, which may then skip the
  /// callbacks while nothing changes.
  bool FollowsOnlyWhatMoves() const;
  PlaysetLitObject* BaseToFollow() const;
  Color ComputeColor(Vector2 position) const;

  Ref<Renderer> rend;
  bool holds_light_ = false;
  Vector2 cachePos;
  int cacheFrame = -2;
  /// The frame of the last UpdateLight.
  int litFrame = -2;
  Color cacheColor = Color::White();
  /// What the last UpdateLight showed.
  Color shownColor = Color::Clear();
  /// What the lights were when the colour was worked out.
  uint64_t cachePrint = 0;
  UsesBase useCachedCC = UsesBase::Undecided;
  Ref<ComponentContainer> cachedCC;
  Ref<LightSource> currentLightSource;
  static inline Ref<Camera> mainCamera;
};

}  // namespace kivo
