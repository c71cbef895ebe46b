#pragma once

#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"
#include "render/lighting/light_source.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class AmbienceDayAndNight;
class CelestialBody;
class Material;
class MeshFilter;
class ParticleSystem;
class TouchInputParser;
struct VTouch;

/// The sun and the moon: a tap turns day into night, or back, in the whole world.
class Sun : public ComponentContainer {
 public:
  class SerializableSun : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    /// Not applied on loading: the stored setting is the truth.
    bool IsDay = false;
  };

  float SHOW_AURORA_CHANCE = 0.4f;
  float RotationTime = 3;
  /// Carries the two bodies, and turns by half a circle.
  Ref<GameObject> Sky;
  Ref<CelestialBody> SunBody;
  Ref<CelestialBody> MoonBody;
  /// Tinted when there is no gradient mesh.
  List<Ref<SvgMeshInterface>> SkyMeshInterfaces;
  Ref<MeshFilter> SkyGradientMeshFilter;
  /// The first of each pair is the lower sky.
  Color SkyColorDay = Color::FromRgb(0xd8f3fb);
  Color SkyColorDay2 = Color::FromRgb(0x7cc6ee);
  Color SkyColorNight = Color::FromRgb(0x6a5aa8);
  Color SkyColorNight2 = Color::FromRgb(0x26245c);
  List<Ref<SvgMeshInterface>> CloudMeshInterfaces;
  Color CloudColorNight = Color::FromRgb(0x8f8fc8);
  List<Ref<SvgMeshInterface>> MiscMeshInterfaces;
  Color MiscColorNight = Color::FromRgb(0x8f9bb8);
  Ref<ParticleSystem> StarParticles;
  List<Ref<ParticleSystem>> AdditionalParticleSystems;
  Ref<Material> StarMaterial;
  float StarTargetAlpha = 0.5f;
  float auroraTargetAlpha = 0.5f;
  /// From the turn's progress to the chance per frame that a glow switches.
  AnimationCurve TurningToDayGlowToggleDistribution;
  AnimationCurve TurningToNightGlowToggleDistribution;
  /// When empty, all in the scene.
  List<Ref<AmbienceDayAndNight>> AmbienceDayNightList;
  LightSource LightComponent;

  /// Changes at the start of a turn.
  static bool IsDay();
  static void SetIsDay(bool isDay);
  static Ref<Sun> GetInstance();
  static bool HasInstance() { return static_cast<bool>(GetInstance()); }

  void Toggle(float speedModifyer = 1);
  void OnRelease(const VTouch& touch, bool insidetoucharea);
  bool IsRotating() const { return isRotating; }
  float GetRotationProgress() const { return rotationProgress; }
  /// 0 by day and 1 at night.
  float GetDayToNightLerp() const { return IsDay() ? 1 - rotationProgress : rotationProgress; }

  void SetStarAlphaModAndApply(float alphaMod);
  void SetAuroraAlphaModAndApply(float alphaMod);
  void ApplyStarAlpha(float alpha);
  void ApplyAuroraAlpha(float alpha);
  void SetSkyColorGradient(Color32 lower, Color32 upper);
  /// Rests the body that is down.
  void PauseAnimation();

  void ManagedUpdate() override;

 protected:
  void OnValidate() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void StartGlow();
  void Turn();
  void ApplyColors(float night);
  void SetSkyAngle(float degrees);
  List<Ref<ParticleSystem>> NightParticles() const;

  static inline Ref<Sun> instance;
  /// The scene was searched and holds none, until a sun wakes or is enabled: the search walks the whole scene, and
  /// animations ask for the sun in every step.
  static inline bool none_found = false;
  float currentRotationTime = 0;
  float currentAlphaStars = 0;
  float currentAlphaModStars = 1;
  float currentAlphaAurora = 0;
  float currentAlphaModAurora = 1;
  bool shouldShowAurora = false;
  Color starMatCurColor = Color::White();
  bool isRotating = false;
  float targetRotation = 0;
  float startRotation = 180;
  float startTime = 0;
  float rotationProgress = 1;
  Ref<TouchInputParser> touchParser;
};

}  // namespace kivo
