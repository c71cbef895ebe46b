#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class FollowLimb;
class MeshAnimator;

/// What arms and legs share: layers that all show frame 0 when straight and frame 1 when bent.
class LimbAnimator : public ComponentContainer {
 public:
  Ref<FollowLimb> GetFollowLimb();
  /// The sleeve or the trouser leg.
  Ref<MeshAnimator> GetClothingAnimator();

 protected:
  static constexpr int kStraightFrame = 0;
  static constexpr int kBentFrame = 1;

  void Awake() override;
  void ShowFrame(int frame);
  void MoveTo(Vector2 position);

 private:
  /// Others may ask before the limb wakes.
  void FindParts();

  List<Ref<MeshAnimator>> animators;
  Ref<FollowLimb> followLimb;
};

}  // namespace kivo
