#pragma once

#include "core/objects/component_container.h"
#include "interactions/animation/animation_timers.h"
#include "world/touch/v_touch.h"

namespace kivo {

class Animation;
class Camera;
class MeshAnimationAsset;
class MeshAnimator;
class ScrollingBackground;
class SvgMeshInterface;
class TouchInputParser;

/// The button that lowers the camera to the street view below a place, and raises it again.
class SideWalkToggleController : public ComponentContainer {
 public:
  /// The street view's height below the camera's curve height.
  static constexpr float SIDEWALK_POS_Y_OFFSET = -9.87f;
  /// The camera offset while the street view is shown.
  static constexpr float SHOW_SIDE_WALK_POSITION = -4.45f;

  /// Once the player has opened it, the button stops wiggling everywhere.
  static inline bool hasOpened = false;
  static inline bool ShowSidewalk = false;

  Event<> OnSideWalkOpen;
  Event<> OnSideWalkClose;
  Ref<GameObject> SideWalkParentTransform;
  Ref<MeshAnimator> SignAnimator;
  /// Holds "ButtonPress" and "Wiggle2".
  Ref<kivo::Animation> SignAnimation;
  Ref<MeshAnimationAsset> OpenSidewalkAnimation;
  Ref<MeshAnimationAsset> CloseSidewalkAnimation;
  RepeatedAnimation wiggleAnimation;
  /// Street-view art that ignores the light of the scene.
  List<Ref<SvgMeshInterface>> LightingObjects;
  Ref<ComponentContainer> Sign;
  float cameraOffsetY = 0;

  void ToggleSideWalk();
  void CloseSideWalk();
  /// While anything else moves the street view.
  static bool SignTouchLocked();
  void OnRelease(const VTouch& touch, bool insideTouchArea);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void ManagedUpdate() override;
  void ManagedLateUpdate() override;

 private:
  void FollowCamera();

  Ref<TouchInputParser> touchParser;
  Ref<Camera> mainCamera;
  Ref<ScrollingBackground> scrollingBackground;
};

}  // namespace kivo
