#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class SvgMeshInterface;

/// Fades one graphic in at night, or by day.
class FadeOnSunSwitchState : public Behaviour {
 public:
  bool showAtNight = true;
  /// Its own object's unless given.
  Ref<SvgMeshInterface> svg;
  float targetOpacity = 1;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kivo
