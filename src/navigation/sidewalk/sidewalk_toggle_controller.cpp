/*
 * Switches a place between its normal view and the street view by easing a camera offset, and
 * keeps the street view's root aligned with the camera. Taps on the sign and on the background
 * lead to ToggleSideWalk, which flips the shared ShowSidewalk flag, informs the strip and the
 * floor, and raises an event. ManagedUpdate turns the flag into movement, so the flag changes at
 * once while the camera arrives later. Both taps are refused while SignTouchLocked holds, but a
 * direct call of ToggleSideWalk is not checked.
 */
#include "navigation/sidewalk/sidewalk_toggle_controller.h"

#include "characters/character/character.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "navigation/sidewalk/sidewalk_dragging_controller.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

constexpr float kCameraEaseRate = 5;
constexpr float kShowSoundDistance = 500;
constexpr float kPressFadeSeconds = 0.1f;

}  // namespace

REGISTER_COMPONENT(SideWalkToggleController, ComponentContainer, SideWalkParentTransform, SignAnimator, SignAnimation,
                   OpenSidewalkAnimation, CloseSidewalkAnimation, wiggleAnimation, LightingObjects, Sign);
REGISTER_STATE(SideWalkToggleController, cameraOffsetY);

bool SideWalkToggleController::SignTouchLocked() {
  // Without a strip, only a category switch or a character in control can lock the sign.
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  return (strip && (strip->IsSwitchingChunk() || strip->IsDraggingSidewalk())) ||
         SideWalkCategorySign::SwitchingCategory || Character::CharacterContollingSideWalk;
}

void SideWalkToggleController::Awake() {
  ComponentContainer::Awake();
  // The flag is static and would otherwise carry over from an earlier scene. hasOpened is static
  // too but is left alone, so the wiggle stays off.
  ShowSidewalk = false;
  mainCamera = Camera::Main();
  if (!SideWalkParentTransform) Log::Error("{} is missing it's side walk parent transform!", Name());
  if (!SignAnimator) Log::Error("{} is missing it's sign animator!", Name());
  // Needed before FollowCamera, which takes the height from it. OnEnable fetches it again for its
  // tap event.
  scrollingBackground = ScrollingBackground::GetInstance();
  FollowCamera();
  for (const Ref<SvgMeshInterface>& art : LightingObjects) {
    if (art) art->UpdateLightShader(false);
  }
}

void SideWalkToggleController::Start() {
  if (!wiggleAnimation.Animation) wiggleAnimation.Animation = SignAnimation;
}

void SideWalkToggleController::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &SideWalkToggleController::OnRelease);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  scrollingBackground = ScrollingBackground::GetInstance();
  if (scrollingBackground)
    Subscribed.To(scrollingBackground->OnBackGroundTap, this, &SideWalkToggleController::CloseSideWalk);
}

void SideWalkToggleController::FollowCamera() {
  if (!SideWalkParentTransform || !mainCamera) return;
  Vector3 position = SideWalkParentTransform->Position().WithX(mainCamera->Position().x);
  // Without a scrolling background the root follows the camera sideways only and keeps its height.
  // A curve height of 2 puts it at 2 - 9.87 = -7.87.
  if (scrollingBackground) position.y = scrollingBackground->GetCameraPosYFromCurve() + SIDEWALK_POS_Y_OFFSET;
  SideWalkParentTransform->SetPosition(position);
}

void SideWalkToggleController::ManagedUpdate() {
  // Also before the routines: the sign's anchor takes its place then, and a camera that the saved world has just moved
  // must already have taken the street view along.
  if (scrollingBackground) FollowCamera();
  if (!hasOpened) wiggleAnimation.Update();
  const float target = ShowSidewalk ? SHOW_SIDE_WALK_POSITION : 0.0f;
  // Covers a share of the remaining distance each frame, so the movement slows towards its end. At
  // 60 frames per second the share is 5 / 60, about 0.083: opening from 0 towards -4.45 moves by
  // about 0.37 first, then 0.34.
  cameraOffsetY = Lerp(cameraOffsetY, target, kCameraEaseRate * Time::Delta());
  if (scrollingBackground) scrollingBackground->SetCameraOffsetPosY(cameraOffsetY);
}

void SideWalkToggleController::ManagedLateUpdate() {
  // Repeated in the late pass because the camera may have moved since ManagedUpdate.
  if (scrollingBackground) FollowCamera();
}

void SideWalkToggleController::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (SignTouchLocked()) return;
  ToggleSideWalk();
  if (SignAnimation) SignAnimation->Blend("ButtonPress", 1, kPressFadeSeconds);
  // Set only for a tap that passed the lock, so a refused tap leaves the button wiggling.
  hasOpened = true;
}

void SideWalkToggleController::CloseSideWalk() {
  // The background tap may only close. Without the first test it would also open the street view.
  if (ShowSidewalk && !SignTouchLocked()) ToggleSideWalk();
}

void SideWalkToggleController::ToggleSideWalk() {
  // Flipped before anything is told, so that code called below that reads the flag, as
  // LayOutSilhouettes does, sees the new state.
  ShowSidewalk = !ShowSidewalk;
  const Ref<SideWalkDraggingController> strip = SideWalkDraggingController::Instance;
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  if (ShowSidewalk) {
    if (strip) strip->OnOpenSidewalk();
    if (floor) floor->OnOpenSidewalk();
    if (Sign) Sign->DepthSorting.Sort();
    if (SignAnimation) {
      if (const Ref<ComponentContainer> holder = SignAnimation->GetComponent<ComponentContainer>()) {
        holder->DepthSorting.Sort();
      }
    }
    if (SignAnimator && OpenSidewalkAnimation) {
      SignAnimator->SetAnimation(OpenSidewalkAnimation);
      SignAnimator->Play(0, 1);
    }
    if (const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance()) {
      AudioManager::Play(
          AudioParams::Create(sounds->Sfx_SidewalkShow, GetObject(), {.MaxDistance = kShowSoundDistance}));
    }
    OnSideWalkOpen();
    return;
  }
  if (strip) strip->OnCloseSidewalk();
  if (floor) floor->OnCloseSidewalk();
  if (SignAnimator && CloseSidewalkAnimation) {
    SignAnimator->SetAnimation(CloseSidewalkAnimation);
    SignAnimator->Play(0, 1);
  }
  // Sign and background taps are locked out while a character controls the strip, so this matters
  // when ToggleSideWalk is called directly: the character's touch ends along with the street view.
  if (const Ref<Character> dragger = Character::CharacterContollingSideWalk) {
    if (dragger->TouchParser) dragger->TouchParser->ForceRelease();
  }
  // Raised last, when the strip and the floor have already been told.
  OnSideWalkClose();
}

}  // namespace kivo
