#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Camera;

/// The camera of a mirror: a flipped, slightly narrowed view that scrolls the other way as the place scrolls.
class MirrorCamera : public Behaviour {
 public:
  static constexpr Color kDefaultColor{0.8509f, 0.8745f, 0.8823f, 1};
  /// The mirror's own side-to-side squeeze, with the flip.
  static constexpr float kMirrorScaleX = -0.9f;

  float startX = 0;
  float startY = 0;
  Color maxColor = kDefaultColor;

 protected:
  void Awake() override;
  void Start() override;
  void OnPreRender(Camera& camera) override;

 private:
  Ref<Camera> mirrorCamera;
};

/// Keeps a thing inside a mirrored picture the right way round.
class NegateMirroring : public Behaviour {
 public:
  Ref<GameObject> mirrorTransform;

 protected:
  void OnValidate() override;
  void Update() override;

 private:
  bool shouldBeNegative = false;
  bool isNegative = false;
};

}  // namespace kivo
