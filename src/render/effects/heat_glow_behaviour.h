#pragma once

#include "core/util/range_float.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Item;
class SvgMeshInterface;

/// A pulsing glow that comes and goes as its item is switched, as on a hot plate.
class HeatGlowBehaviour : public Behaviour {
 public:
  struct GlowObject {
    Ref<SvgMeshInterface> SVGMeshInterface;
    bool ShouldChangeScale = false;
  };

  Ref<Item> tappable;
  List<GlowObject> glows;
  /// Fades a second, and radians a second.
  float alphaSpeed = 1;
  float scaleSpeed = 2;
  RangeFloat minMaxScale{1, 1.1f};

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsOn() const;

  bool was_on_ = false;
  float timeAtSetState = 0;
  float startAlpha = 0;
  float targetAlpha = 0;
  float currentAlpha = 0;
};

}  // namespace kivo
