#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class MeshAnimator;
class SceneLamp;
class SvgMeshInterface;

/// The igloo's light show: a button fades two pairs of spotlight cones in and out, and while they shine each new
/// frame of the igloo steps them, and the lamps that tint the scene, to the next colours.
class ColoredSpotlightController : public Component {
 public:
  enum class Fade { None, FadeIn, FadeOut };

  List<Ref<SvgMeshInterface>> innerSvgs;
  List<Ref<SvgMeshInterface>> outerSvgs;
  List<Ref<SceneLamp>> innerLamps;
  List<Ref<SceneLamp>> outerLamps;
  Ref<EffectObject> buttonObject;
  float fadeSpeed = 2;
  float blinkSpeed = 2;
  Ref<MeshAnimator> iglooAnimator;
  List<Color> spotLightColors;

  float timer = 0;
  bool blink = false;
  Fade fadeState = Fade::None;
  float fadeAlpha = 0;
  List<int> colorIndices;
  List<Color> newColors;
  Color currentColor;
  Color currentColor2;
  float fadeMax = 0.9f;

  void FadeIn();
  void FadeOut();
  void ChangeColor(int frame);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnValidate() override;

 private:
  void Update() override;
  bool ButtonIsOn() const;
  void SetConeAlpha(float alpha);
  void StepColour(int which, const List<Ref<SceneLamp>>& lamps);
};

}  // namespace kivo
