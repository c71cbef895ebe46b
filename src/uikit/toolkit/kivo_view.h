#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "uikit/toolkit/ikivo_ui_locale_service.h"
#include "uikit/toolkit/kivo_aspect_ratio.h"

namespace kivo {

class Camera;
class CollisionArea;
class KivoContentSizeFitter;
class KivoLayoutGroup;
class Renderer;

/// The nine points of a rectangle that a view can stand on.
enum class KivoAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// One piece of a menu, bar or button: a rectangle placed from an anchor on its parent view or on the screen.
class KivoView : public Component, public IOptionallyReadOnly {
 public:
  enum class ScaleOption { None, Proportional, KeepMargins, FitScreen, FitRenderer };
  enum class AspectKeepingOption { None, HorizontalBased, VerticalBased };
  enum class Axis { X, Y };
  enum class XAnchor { Left, Center, Right };
  enum class YAnchor { Bottom, Center, Top };

  KivoAnchor anchor = KivoAnchor::MiddleCenter;
  Vector2 uiPosition;
  bool _useSafeAreaInsetsX = false;
  bool _useSafeAreaInsetsY = false;
  ScaleOption _horizontalScaleOption = ScaleOption::None;
  ScaleOption _verticalScaleOption = ScaleOption::None;
  AspectKeepingOption _aspectKeepingOption = AspectKeepingOption::None;
  bool _scaleObjectWithParent = false;
  bool _scaleRendererToCBArea = false;
  Ref<Renderer> _scaleRendererToView;
  List<KivoAspectOverride> _aspectOverrides;
  Ref<Camera> _viewportCamera;
  /// The view's rectangle; the collision area on the same object when not authored.
  Ref<CollisionArea> rect;
  bool _shouldAlwaysPassHitTest = false;
  bool AcceptsHitsOutsideParent = false;
  /// It and every view below it take no touches.
  bool RejectsAllTouches = false;

  // The tree (kivo_view.cpp)

  Ref<KivoView> GetParentView() const { return _parentView; }
  const List<Ref<KivoView>>& GetChildViews() const { return _childViews; }
  Ref<KivoView> FindRootView();
  void SetParentView(const Ref<KivoView>& parentView);
  /// Re-reads parents, children and companions from the objects, after a view was moved.
  virtual void UpdateHierarchy();
  void RelayoutRecursively();
  virtual bool ShouldRelayout() { return true; }
  Ref<Camera> GetViewportCamera();
  void SetContentSizeFitter(const Ref<KivoContentSizeFitter>& fitter) { _contentSizeFitter = fitter; }
  void SetLayoutGroup(const Ref<KivoLayoutGroup>& group) { _layoutGroup = group; }
  Ref<KivoLayoutGroup> GetLayoutGroup() const { return _layoutGroup; }
  bool IsReadOnly(int id) override;

  // Geometry (kivo_view_geometry.cpp)

  Vector2 GetUIPosition() const { return uiPosition; }
  float GetUIPositionX() const { return uiPosition.x; }
  float GetUIPositionY() const { return uiPosition.y; }
  void SetUIPosition(Vector2 position);
  void SetUIPositionX(float x);
  void SetUIPositionY(float y);
  Vector3 GetLocalAnchorPosition();
  Vector3 TransformUIToLocalPosition(Vector2 position);
  Vector3 TransformUIToWorldPosition(Vector2 position);
  Vector2 TransformLocalToUIPosition(Vector3 localPosition);
  Vector2 TransformWorldToUIPosition(Vector3 worldPosition);
  static Vector2 GetNormalizedVectorFromAnchor(KivoAnchor anchor);
  static XAnchor AnchorToXAnchor(KivoAnchor anchor);
  static YAnchor AnchorToYAnchor(KivoAnchor anchor);

  void Relayout();
  void FitScreen(Axis axis);
  void FitParent(Axis axis);
  void SetAspectKeepingOption(AspectKeepingOption option);
  void OverrideNextSizeDelta() { _shouldIgnoreNextSizeDelta = true; }
  void ApplyAspectOverrides();
  Ref<Renderer> GetRenderer();
  bool HitTestScreenPosition(Vector3 screenPosition);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Brings the parent view up to date with the transform's parent.
  void FollowTransformParent();

 private:
  void AddChild(const Ref<KivoView>& child);
  void Reposition();
  void PositionRelativeToScreen();
  void PositionRelativeToParent();
  void AlignRect();
  Vector3 SafeAreaInset();
  void ScaleToScreen();
  void ScaleToParent();
  void ScaleToRenderer();
  void ScaleRendererToRect();

  Vector2 _previousParentViewSize;
  Ref<KivoView> _parentView;
  bool _shouldIgnoreNextSizeDelta = false;
  Ref<KivoLayoutGroup> _controllingLayoutGroup;
  Ref<Renderer> _renderer;
  bool _rendererLookedUp = false;
  Ref<KivoContentSizeFitter> _contentSizeFitter;
  Ref<KivoLayoutGroup> _layoutGroup;
  List<Ref<KivoView>> _childViews;
};

}  // namespace kivo
