#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class RainbowEffect;
class SvgMeshInterface;
class TappableObject;

/// Fades graphics in and out as the lamp or effect object beside it is switched.
class MeshFader : public Behaviour {
 public:
  enum class Fade { None, FadeIn, FadeOut };

  List<Ref<SvgMeshInterface>> svgs;
  List<Ref<RainbowEffect>> rainbowEffects;
  float fadeSpeed = 1;

  void FadeIn(bool silently = false, bool remotely = false);
  void FadeOut(bool silently = false, bool remotely = false);
  void ApplyAlpha(float a);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  Ref<TappableObject> tappable_;
  Fade fadeState = Fade::None;
  float currentAlpha = 0;
};

}  // namespace kivo
