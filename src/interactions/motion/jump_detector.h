#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace kivo {

class CollisionArea;
class Item;
class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// Makes a thing hop over whatever it is dragged across: a jumping frame, a tilt and a sound.
class JumpDetector : public Component {
 public:
  static constexpr float TIME_BETWEEN_JUMPCHECKS = 0.1f;

  Ref<CollisionArea> JumpDetectionArea;
  /// Frame 1 while jumping, 0 otherwise.
  Ref<MeshAnimator> Animator;
  bool RotateOverJump = false;
  /// Tilts too, though it lies outside the item's scale transform.
  Ref<GameObject> ExtraRotationTransform;
  /// Degrees while jumping; the other way round when the item is mirrored.
  int Rotation = 0;
  PlayRandomClip OnJumpSound;

  void Jump(bool shouldJump);
  void RotateAllTheThings(float angle);
  static Routine LerpAngleOfChildrenOutsideScaleTransform(Ref<GameObject> transformToRotate, float angle,
                                                          float lerpTime);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void CheckForJump(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void OnMirrored(bool mirrored);
  Ref<TouchInputParser> Parser() const;

  Ref<Item> ownerItem;
  bool didJump = false;
  bool isJumping = false;
  float lastTimeJumped = -kInfinity;
  float originalExtraTransformRotation = 0;
  bool wasMirrored = false;
};

}  // namespace kivo
