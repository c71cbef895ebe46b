#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace kivo {

class Item;
class LiquidSource;
class ParticleSystem;
class SceneLamp;
class SvgMeshInterface;

/// Cycles art, particles, liquids and lights through a list of colours, or through the whole rainbow.
class RainbowEffect : public Component {
 public:
  List<Ref<SvgMeshInterface>> SVGs;
  List<Ref<ParticleSystem>> ParticleSystems;
  List<Ref<LiquidSource>> LiquidSources;
  List<Ref<Item>> ItemLights;
  List<Ref<SceneLamp>> SceneLamps;
  /// With fewer than two, the rainbow.
  List<Color> Colors;
  /// How far a channel of the rainbow moves in a frame, out of 255.
  float Speed = 5;
  bool SetLightsMeshAndSpriteColors = true;
  bool RandomStartColor = false;
  /// Seconds for each of `Colors`.
  float threshold = 0.5f;
  float r = 255;
  float g = 0;
  float b = 255;

  void Pause(bool pause) { isTurnedOn = !pause; }
  void TurnOn() { isTurnedOn = true; }
  void TurnOff();
  void ApplyColor(Color c);
  void ApplyColor();

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void BlendColors();
  void StepRainbow();

  bool isTurnedOn = true;
  float tick = 0;
  int colorIndex = 0;
  Color color;
};

}  // namespace kivo
