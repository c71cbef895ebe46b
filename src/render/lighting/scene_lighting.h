#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Turns the scene's lights into one light level and one colour for all that is lit. It sits on the main camera.
class SceneLighting : public Behaviour {
 public:
  enum class BrightnessCalcMethod { Average, AdditiveWithDiminishingReturns, Disabled };

  static inline Ref<SceneLighting> instance;
  /// Objects do no lighting of their own.
  static inline bool OnlyAmbientLighting = true;

  Color maxLightColor{1, 0.9137255f, 0.84705883f};
  Color minLightColor{0.35686275f, 0.44313726f, 0.5019608f};
  Color waterColor{0.36f, 0.7f, 0.68f};
  BrightnessCalcMethod brightnessCalcMethod = BrightnessCalcMethod::Average;
  bool shouldUseStaticLightingLegacyProp = false;

  Color globalLightColor = Color::White();
  float globalLightLevel = 0;

  void UpdateLights();
  void EnableLightColorOverrides(Color minOverride, Color maxOverride);
  void EnableLightLevelOverride(float level);
  void DisableLightLevelOverride();

  static float CalcAdditiveLightingWithDiminishingReturns(float val, float max);
  static bool TooBadForPerObjectLigting();

 protected:
  void OnValidate() override;
  void Awake() override;
  void Start() override { UpdateLights(); }
  void OnDestroy() override;
  void OnPostRender(Camera& camera) override;

 private:
  void Publish(Color color, bool for_objects_too);

  bool shouldUseOverrideColors = false;
  Color maxLightColorOverride;
  Color minLightColorOverride;
  bool shouldUseOverrideLightLevel = false;
  float lightLevelOverride = 0;
};

}  // namespace kivo
