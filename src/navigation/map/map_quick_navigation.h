#pragma once

#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"
#include "interactions/animation/animation_timers.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

class Animation;
class District;
class GlobeMapController;
class KivoScrollView;
class KivoView;
class MapQuickNavigation;
class MeshAnimationAsset;
class MeshAnimator;
class SvgMeshInterface;
class TouchInputParser;
struct VTouch;

/// One district's button in the quick bar; a tap turns the bar, and with it the globe, to that district.
class MapNavigationButton : public Behaviour, public IKivoButtonListener {
 public:
  Ref<SvgMeshInterface> meshComponent;
  int Index = 0;
  Ref<KivoButton> button;

  void ButtonTapped(const Ref<KivoButton>& tapped) override;
  void Init(const Ref<MapQuickNavigation>& bar, int index) {
    quickNavigation = bar;
    Index = index;
  }
  Ref<SvgMeshInterface> GetMeshComponent() const { return meshComponent; }
  Ref<KivoButton> GetButton() const { return button; }
  Ref<KivoView> GetView();

 private:
  Ref<MapQuickNavigation> quickNavigation;
  Ref<KivoView> view;
};

/// The signpost that shows the district the globe is turned to, and the bar of every district that slides up when
/// it is tapped.
class MapQuickNavigation : public ComponentContainer {
 public:
  static constexpr float BUTTON_WIDTH = 3.5f;
  static constexpr float BUTTON_MARGIN = 1;
  static constexpr float kButtonPitch = BUTTON_WIDTH + BUTTON_MARGIN;
  static constexpr float kFlipAngle = 130;
  static constexpr float kFlipDistance = 0.55f;

  static inline bool hasOpened = false;

  Ref<GameObject> sign;
  Ref<TouchInputParser> signTouchParser;
  Ref<MeshAnimationAsset> OpenAnimation;
  Ref<MeshAnimationAsset> CloseAnimation;
  Ref<SvgMeshInterface> signFrontMeshComponent;
  Ref<GameObject> signFront;
  AnimationCurve signFrontRotationCurve;
  float signFrontRotationDuration = 0.24f;
  AnimationCurve signAnimationCurve;
  RepeatedAnimation wiggleAnimation;
  Ref<KivoView> navigationBarView;
  Ref<KivoScrollView> scrollView;
  Ref<MapNavigationButton> navigationButtonPrefab;
  Ref<GlobeMapController> MapController;
  bool IsShowing = false;

  void ReloadBar(bool clean);
  void CleanBar();
  void SetupButtons();
  Ref<MapNavigationButton> CreateDistrictButton(const Ref<District>& district, int index);
  void SetShowing(bool showing);
  void ToggleShow() { SetShowing(!IsShowing); }
  void ScrollToIndex(int index);
  float GetShowTranslation() const;
  float GetContentViewPadding() const;
  void ChangeSignIconToIndex(float interpolatedIndex);
  void OnSignRelease(const VTouch& touch, bool insideArea);

  void ManagedUpdate() override;
  void ManagedLateUpdate() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  float CameraViewWidth() const;
  void SwingSign();

  Ref<MeshAnimator> signAnimator;
  Ref<kivo::Animation> signAnimation;
  int currentDistrictIndexOnSign = 0;
  Ref<Camera> mainCamera;
  float lastShowStateSwitchTime = -kInfinity;
  Vector3 originalCameraPosition;
  List<Ref<MapNavigationButton>> navigationButtons;
  /// The controller lists its districts while the scene wakes, before the bar's views know their sizes.
  bool started = false;
  bool pendingReload = false;
  bool pendingClean = false;
};

}  // namespace kivo
