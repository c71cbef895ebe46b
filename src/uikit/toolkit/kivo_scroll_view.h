#pragma once

#include <optional>

#include "engine/math/geometry.h"

#include "uikit/toolkit/kivo_touch.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

/// Hears every move of a scroll view's content.
class IKivoScrollListener {
 public:
  virtual ~IKivoScrollListener() = default;
  /// The change of the content's position in one move.
  virtual void OnScrollPerformed(Vector2 movement) = 0;
};

/// A window onto a larger content view that a finger drags: it overshoots its ends, glides, springs back and can
/// settle on pages.
class KivoScrollView : public KivoView, public IKivoResponder {
 public:
  enum class ScrollDirection { Horizontal = 1, Vertical = 2, Both = 3 };
  enum class State { Idle, UserScrolling, Decelerating, Snapping, MovingToTarget, ExternallyDriven };

  static constexpr float PAGE_CHANGE_SPEED_THRESHOLD = 5;

  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  /// The share of the glide's speed that survives one second.
  float _deceleration = 0.05f;
  /// Seconds of the spring that pulls overflowing content back.
  float _elasticity = 0.18f;
  bool _isInfiniteScrolling = false;
  bool _isPaged = false;
  bool _isPagedWithInertia = false;
  float _snapToPageSpeedThreshold = 10;
  /// -1 for the view's own extent.
  float _pageSize = -1;
  bool _wantsTouches = true;

  Ref<KivoView> GetContentView();
  bool ShouldScrollHorizontal();
  bool ShouldScrollVertical();
  void GetScrollAxisAndSign(Vector2& axis, float& sign);
  float GetPageSize(float scrollLength) const { return _pageSize == -1 ? scrollLength : _pageSize; }
  void SetPageSize(float size) { _pageSize = size; }
  void SetInfiteScrolling(bool infinite) { _isInfiniteScrolling = infinite; }
  void SetWantsTouches(bool wants) { _wantsTouches = wants; }
  void SetScrollVelocity(Vector2 velocity) { _scrollVelocity = velocity; }
  Vector2 GetScrollVelocity() const { return _scrollVelocity; }
  Vector2 GetUserScrollVelocity() const { return _userScrollVelocity; }
  State GetState() const { return _state; }
  bool IsIdle() const { return _state == State::Idle; }
  bool IsUserScrolling() const { return _state == State::UserScrolling; }
  bool IsDecelerating() const { return _state == State::Decelerating; }
  bool IsSnapping() const { return _state == State::Snapping; }
  bool IsExternallyDriven() const { return _state == State::ExternallyDriven; }
  int GetCurrentPage() const { return _currentPage; }
  int GetPageCount() const { return _pageCount; }
  Vector2 GetTotalScrollTranslation() const;
  /// It hears each move after those added before it, while it lives, until it is removed; a null one is ignored.
  void AddListener(IKivoScrollListener* listener);
  /// It hears no move after this one; one that was not added, or null, is ignored. Added more than once, it leaves its
  /// first place. Safe within a move.
  void RemoveListener(IKivoScrollListener* listener);
  void UpdateCurrentPage() { _currentPage = GetClosestPage(true); }
  void ScrollRectToVisible(Rect, bool) {}
  void ScrollToTop(bool animated) { ScrollToPosition(Vector2::Zero(), animated); }
  void ScrollToPosition(Vector2 scrollPosition, bool animated);
  void ScrollToPage(int page, bool animated);
  void SetExternallyDriven(bool driven);
  void ResetScroll();
  int GetClosestPage(bool adjustForSpeed);
  bool IsReadOnly(int id) override { return id == 4 ? !_isPaged : KivoView::IsReadOnly(id); }

  Vector2 GetScrollViewLocalTopLeftPosition();
  Vector2 GetContentViewTopLeftPositionLocalToScrollView(Vector3 localPosition);
  Vector2 TransformLocalToScrollPosition(Vector3 localPosition);
  Vector2 GetScrollPosition();
  Vector2 TransformScrollToUIPosition(Vector2 scrollPosition);
  float GetPagePosition();
  Vector3 TransformTouchPosition(Vector3 screenPosition);

  Vector2 CalculateContentOverflow(Vector2 position);
  Vector2 CalculatePageOverflow(Vector2 position);
  static float RubberDelta(float overStretching, float viewSize);

  int GetRespondsToTouchTypesMask() override;
  bool WantsTouch(Vector3) override { return _state != State::UserScrolling && _wantsTouches; }
  bool ShouldDelayTouchesInSubviews() override { return true; }
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch& touch) override { EndTouch(); }
  void TouchCancelled(const KivoInternalTouch& touch) override;
  bool IsDestroyed() override { return !IsAlive(); }

 protected:
  void Awake() override;
  void Update() override;
  /// After the manager's layout pass, so that the late check sees where the content was put this frame.
  int ExecutionOrder() const override { return 950; }

 private:
  void LateUpdate() override;
  void EndTouch();
  bool ShouldSnapToPage();
  void UpdateContentPosition(Vector2 newPosition);
  Vector2 CalculateOverflow(Vector2 position, Vector2 frameBottomLeft, Vector2 frameTopRight);
  Vector2 HardClamp(Vector2 position) { return position - CalculateContentOverflow(position); }
  void ScrollToPositionInternal(Vector2 position);
  void UpdateRubberBandingVelocity();
  void UpdateDeceleration();
  void MotionStep(float dt);
  /// One axis of a motion step: in range the speed dies away and carries the content on; beyond it a spring pulls
  /// the content back by its overflow.
  void PerAxisStepUpdateMovement(float& position, float& speed, float overflow, float dt) const;
  void UpdateMoveToTarget();
  Vector2 ContentUIPosition();
  /// The content's box, scaled by its lossy scale, around its own position.
  void ContentFrame(Vector2& bottomLeft, Vector2& topRight);
  Vector2 ScaledBox(Vector2& bottomLeft, Vector2& topRight);

  int _currentPage = 0;
  int _pageCount = 1;
  Ref<KivoView> _contentView;
  Vector2 _scrollVelocity;
  Vector2 _userScrollVelocity;
  Vector2 _targetUIPosition;
  Vector2 _previousContentSize;
  State _state = State::Idle;
  std::optional<KivoTransformedTouch> _transformedTouch;
  Vector2 _contentLocalPositionAtTouchStart;
  /// Told of each move of the content, with the change of its position, in the order added.
  Event<Vector2> _listeners;
};

}  // namespace kivo
