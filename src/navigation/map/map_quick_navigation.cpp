/*
 * Runs the sliding bar of district buttons and the sign that opens and closes it. The bar and the
 * globe take turns leading: opening scrolls the bar to the globe's closest district, and while the
 * bar's scroll view is moving, its page position turns the globe. With the bar closed, the sign
 * swings as the globe turns and changes its picture on the way. Per-frame work is split between
 * ManagedUpdate, which moves the bar, sign front and camera, and ManagedLateUpdate, which couples
 * bar, globe and sign.
 */
#include "navigation/map/map_quick_navigation.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_map.h"
#include "core/update/behaviour_updater.h"
#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "navigation/map/district_hub.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/loading/loading_manager.h"
#include "uikit/toolkit/kivo_scroll_view.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

constexpr float kSlideSpeed = 5;
constexpr float kSwingSpeed = 5;
constexpr float kButtonZ = -3;
constexpr float kPressFade = 0.1f;

float RectWorldHeight(const Ref<KivoView>& view) { return view && view->rect ? view->rect->GetWorldHeight() : 0; }

}  // namespace

REGISTER_COMPONENT(MapNavigationButton, Behaviour, meshComponent, Index, button);
REGISTER_COMPONENT(MapQuickNavigation, ComponentContainer, sign, signTouchParser, OpenAnimation, CloseAnimation,
                   signFrontMeshComponent, signFront, signFrontRotationCurve, signFrontRotationDuration,
                   signAnimationCurve, wiggleAnimation, navigationBarView, scrollView, navigationButtonPrefab);
REGISTER_STATE(MapQuickNavigation, IsShowing, currentDistrictIndexOnSign);

void MapNavigationButton::ButtonTapped(const Ref<KivoButton>& /*tapped*/) {
  if (quickNavigation) quickNavigation->ScrollToIndex(Index);
}

Ref<KivoView> MapNavigationButton::GetView() {
  if (!view) view = GetComponent<KivoView>();
  return view;
}

void MapQuickNavigation::Awake() {
  ComponentContainer::Awake();
  mainCamera = Camera::Main();
  if (mainCamera) originalCameraPosition = mainCamera->Position();
  if (sign) {
    signAnimation = sign->GetComponent<kivo::Animation>();
    // Only what was left unset is filled in, so a configured wiggle keeps its own animation and
    // name.
    if (!wiggleAnimation.Animation) wiggleAnimation.Animation = signAnimation;
    if (wiggleAnimation.AnimationName.empty()) wiggleAnimation.AnimationName = "Wiggle2";
    signAnimator = sign->GetComponentInChildren<MeshAnimator>(Inactive::Include);
  }
}

void MapQuickNavigation::OnEnable() {
  if (signTouchParser) Subscribed.To(signTouchParser->OnRelease, this, &MapQuickNavigation::OnSignRelease);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
}

void MapQuickNavigation::Start() {
  // Second try for a camera that did not exist yet in Awake; its position is the base for the
  // shift in ManagedUpdate.
  if (!mainCamera) {
    mainCamera = Camera::Main();
    if (mainCamera) originalCameraPosition = mainCamera->Position();
  }
  // Must be set before the call below, or ReloadBar would only queue the request again.
  started = true;
  if (std::exchange(pendingReload, false)) ReloadBar(std::exchange(pendingClean, false));
}

// Requests made before Start are merged into one, and a clean one is not lost: true followed by
// false still cleans. Once buttons exist, pass true to refill the bar, because SetupButtons only
// adds.
void MapQuickNavigation::ReloadBar(bool clean) {
  if (!started) {
    pendingReload = true;
    pendingClean = pendingClean || clean;
    return;
  }
  if (clean) CleanBar();
  SetupButtons();
}

void MapQuickNavigation::CleanBar() {
  for (const Ref<MapNavigationButton>& button : navigationButtons) {
    if (button) Destroy(button->GetObject());
  }
  navigationButtons.clear();
}

// OrthographicSize is half the view's height, so a size of 5 at an aspect of 1.5 gives a width of
// 15. Without a camera it is 0.
float MapQuickNavigation::CameraViewWidth() const {
  const Ref<Camera> camera = mainCamera ? mainCamera : Camera::Main();
  if (!camera) return 0;
  return 2 * camera->OrthographicSize * camera->Aspect();
}

// Space at either end that lets the first and last button reach the middle of the view: a view of
// 15 and a button of 3 give 6.
float MapQuickNavigation::GetContentViewPadding() const { return (CameraViewWidth() - BUTTON_WIDTH) / 2; }

float MapQuickNavigation::GetShowTranslation() const { return RectWorldHeight(navigationBarView); }

void MapQuickNavigation::SetupButtons() {
  if (!MapController || !scrollView || !navigationButtonPrefab) return;
  const List<Ref<District>>& districts = MapController->UnlockedDistricts;
  const int n = districts.Count();
  const float pad = GetContentViewPadding();
  // The last button needs no margin after it. Three buttons at a pitch of 4 with a margin of 1
  // span 11, and with a padding of 6 the content is 23 wide.
  const float span = static_cast<float>(n) * kButtonPitch - BUTTON_MARGIN;
  if (const Ref<KivoView> content = scrollView->GetContentView(); content && content->rect) {
    content->rect->SetWidth(span + 2 * pad);
  }
  // One page is one button, so page numbers, button indices and positions in UnlockedDistricts are
  // the same.
  scrollView->SetPageSize(kButtonPitch);
  for (int i = 0; i < n; ++i) {
    const Ref<MapNavigationButton> button = CreateDistrictButton(districts[i], i);
    if (const Ref<KivoView> view = button->GetView()) view->SetUIPositionX(pad + static_cast<float>(i) * kButtonPitch);
    button->GetObject()->SetLocalPosition({0, 0, kButtonZ});
    navigationButtons.Add(button);
  }
  scrollView->SetInfiteScrolling(false);
  // The new buttons join the view tree before the next layout pass.
  if (const Ref<KivoView> content = scrollView->GetContentView()) content->UpdateHierarchy();
  scrollView->RelayoutRecursively();
}

Ref<MapNavigationButton> MapQuickNavigation::CreateDistrictButton(const Ref<District>& district, int index) {
  const Ref<KivoView> content = scrollView->GetContentView();
  const Ref<MapNavigationButton> button =
      Instantiate(navigationButtonPrefab, content ? content->GetObject() : scrollView->GetObject());
  if (button->meshComponent && district) button->meshComponent->SetMesh(district->NavigationBarMeshReference);
  button->Init(this, index);
  return button;
}

// A repeated call changes nothing, so the animations do not restart. The time stored here drives
// the turn of the sign's front in ManagedUpdate.
void MapQuickNavigation::SetShowing(bool showing) {
  if (showing == IsShowing) return;
  IsShowing = showing;
  lastShowStateSwitchTime = Time::Now();
  const Ref<GlobeMapDistrictManager> districts = MapController ? MapController->DistrictManager : nullptr;
  if (showing) {
    // The globe's own scrolling stops first, so that the closest district does not change while
    // the bar is lined up with it.
    if (districts) districts->StopScrolling();
    if (scrollView && districts) scrollView->ScrollToPage(districts->GetClosestDistrictIndex(), false);
    if (signAnimator) signAnimator->SetAnimation(OpenAnimation);
  } else {
    if (districts) ChangeSignIconToIndex(districts->GetInterpolatedLoopedDistrictIndex());
    if (signAnimator) signAnimator->SetAnimation(CloseAnimation);
  }
  if (signAnimator) {
    signAnimator->Jump(0, 0);
    signAnimator->Play(1.0f);
  }
}

// Moves only the bar; the globe follows through ManagedLateUpdate while the scroll view is busy.
void MapQuickNavigation::ScrollToIndex(int index) {
  if (scrollView) scrollView->ScrollToPage(index, true);
}

void MapQuickNavigation::OnSignRelease(const VTouch& /*touch*/, bool /*insideArea*/) {
  // Toggled first, so the choice of sound below already sees the new state.
  SetShowing(!IsShowing);
  if (signAnimation) signAnimation->Blend("ButtonPress", 1, kPressFade);
  // The sign answers like the globe's buttons: a rising note as the bar comes up, a falling one as it goes.
  if (const Ref<ResourcePackageMap> sounds = ResourcePackageMap::Instance()) {
    if (const Ref<AudioClip>& clip = IsShowing ? sounds->SelectLocation : sounds->GUIButtonBack) {
      AudioManager::Play(AudioParams::Create(clip));
    }
  }
  // Ends the inviting wiggle for good, since the sign has now been used.
  hasOpened = true;
}

void MapQuickNavigation::ChangeSignIconToIndex(float interpolatedIndex) {
  const int k = RoundToInt(interpolatedIndex);
  // Kept in looped form, because SwingSign subtracts it from the globe's looped index; only the
  // list access below needs the unlooped one.
  currentDistrictIndexOnSign = k;
  if (!MapController || MapController->UnlockedDistricts.empty() || !signFrontMeshComponent) return;
  const List<Ref<District>>& districts = MapController->UnlockedDistricts;
  const Ref<District>& district = districts[GlobeMapDistrictManager::UnloopedIndex(k, districts.Count())];
  if (district) signFrontMeshComponent->SetMesh(district->NavigationBarMeshReference);
}

void MapQuickNavigation::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  float y = navigationBarView ? navigationBarView->GetUIPositionY() : 0;
  const float height = GetShowTranslation();
  if (navigationBarView) {
    // The bar rests at 0 when shown and at minus its height when hidden. Opening a bar of height
    // 2, a frame of 0.02 seconds moves it from -2 to -1.8.
    y = Lerp(y, IsShowing ? 0 : -height, Time::Delta() * kSlideSpeed);
    navigationBarView->SetUIPositionY(y);
  }
  if (signFront) {
    const float t = Clamp01((Time::Now() - lastShowStateSwitchTime) / signFrontRotationDuration);
    // Closing reads the curve backwards: 0.1 seconds into a duration of 0.5, opening evaluates it
    // at 0.2 and closing at 0.8.
    signFront->SetLocalScale({signFrontRotationCurve.Evaluate(IsShowing ? t : 1 - t), 1, 1});
  }
  // The bar and the sign's front above keep moving during a lock; the camera and the wiggle wait.
  if (LoadingManager::LockGuiInteractions) return;
  if (mainCamera) {
    // The camera sinks by as much as the bar has risen. For a height of 2, y at -2 leaves it in
    // place, -0.5 lowers it by 1.5 and 0 by the full 2.
    mainCamera->SetPosition(mainCamera->Position().WithY(originalCameraPosition.y - (y + height)));
  }
  if (!hasOpened && MapController && !MapController->IsGlobeScrolling()) wiggleAnimation.Update();
}

void MapQuickNavigation::ManagedLateUpdate() {
  ComponentContainer::ManagedLateUpdate();
  const Ref<GlobeMapDistrictManager> districts = MapController ? MapController->DistrictManager : nullptr;
  if (!districts) return;
  if (scrollView && !scrollView->IsIdle()) {
    districts->ScrollToInterpolatedDistrictIndex(scrollView->GetPagePosition(),
                                                 GlobeMapDistrictManager::LoopSelection::Closest, false);
  }
  if (!IsShowing) SwingSign();
}

// ManagedLateUpdate must have checked the controller and its district manager, since both are used
// here without a test.
void MapQuickNavigation::SwingSign() {
  if (!sign) return;
  const float g = MapController->DistrictManager->GetInterpolatedLoopedDistrictIndex();
  const Vector3 angles = sign->LocalEulerAngles();
  const float distance = g - static_cast<float>(currentDistrictIndexOnSign);
  // LerpAngle takes the short way round, so going from 350 to 10 degrees turns by 20 and not back
  // by 340.
  const float z = LerpAngle(angles.z, signAnimationCurve.Evaluate(distance), Time::Delta() * kSwingSpeed);
  sign->SetLocalEulerAngles({angles.x, angles.y, z});
  // Euler angles read back in [0, 360); the swing is measured either side of upright.
  const float signedZ = DeltaAngle(0, z);
  // When the globe is far enough from the shown district and the sign has tilted far enough, the
  // sign jumps to the opposite tilt and changes its picture. With a flip angle of 80, a tilt of 85
  // becomes -80. The distance then counts from the new district: at 1.6 it drops from 0.6 to -0.4,
  // so the sign swings on from the other side.
  if (Abs(distance) > kFlipDistance && Abs(signedZ) > kFlipAngle) {
    sign->SetLocalEulerAngles({0, 0, -kFlipAngle * Sign(signedZ)});
    ChangeSignIconToIndex(g);
  }
}

}  // namespace kivo
