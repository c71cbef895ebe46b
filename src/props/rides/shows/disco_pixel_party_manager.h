#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/graphics/property_block.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace kivo {

class Material;
class Renderer;

/// The dance floor: every little while a new scatter of its tiles flashes in a colour and fades.
class DiscoPixelPartyManager : public Component {
 public:
  /// Seconds between flashes.
  static constexpr float FLASH_RATE = 0.45f;
  /// Seeds are drawn below this.
  static constexpr int kSeeds = 1000;

  Ref<Material> material;
  /// The flash's alpha, and the share of tiles that light, over the seconds since the flash.
  AnimationCurve colorFadeCurve;
  AnimationCurve rateCurve;
  List<Color> colors;

  float timer = 0;
  float nextFlashTimer = 0;
  int seed = 0;
  Color currentColor;

  void NewFlash();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Update() override;
  void LateUpdate() override;
  Ref<Renderer> FindRenderer();

  Ref<Renderer> pixelRenderer;
  int pixelColorId = 0;
  int seedId = 0;
  int rateId = 0;
  PropertyBlock block;
};

}  // namespace kivo
