#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Material;
class MeshRenderer;

/// A sheet over the whole screen that fades in and out.
class FadeQuad : public Behaviour {
 public:
  /// Hears whether the fade ran to its end, and the alpha reached.
  using Callback = std::function<void(bool completed, float alpha)>;

  /// Its own object's unless given.
  Ref<MeshRenderer> meshRenderer;

  Ref<Material> GetMaterial();
  void SetAlpha(float alpha);
  float GetAlpha();
  void Fade(float from, float to, float seconds = 0.2f, float after = 0, Callback then = nullptr);
  void FadeIn(float seconds = 0.1f, float after = 0, Callback then = nullptr);
  void FadeOut(float seconds = 0.3f, float after = 0, Callback then = nullptr);

 protected:
  void Update() override;

 private:
  Ref<Material> material;
  float startTime = 0;
  float duration = 0;
  float delay = 0;
  float startAlpha = 0;
  float targetAlpha = 0;
  bool isFading = false;
  Callback callback;
};

}  // namespace kivo
