/*
 * Scrolls one content view inside a viewport by finger, by call or by its own momentum, with
 * rubber-band edges and optional pages. A touch keeps the grabbed point of the content under the
 * finger and builds up a velocity; when it ends, the view decelerates or snaps to a page, and the
 * frame update steps that motion until it rests. `_state` decides which of these may move the
 * content. Scroll positions are measured between the top left corners and converted to the
 * content's UI position, which is what motion and overflow work on.
 */
#include "uikit/toolkit/kivo_scroll_view.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(KivoScrollView, KivoView, scrollDirection, _deceleration, _elasticity, _isInfiniteScrolling,
                   _isPaged, _isPagedWithInertia, _snapToPageSpeedThreshold, _pageSize, _wantsTouches);
REGISTER_STATE(KivoScrollView, _currentPage, _pageCount, _scrollVelocity, _userScrollVelocity, _targetUIPosition,
               _state);

namespace {

/// Motion is worked out in steps no longer than this, so that a slow frame glides as a fast one does.
constexpr float kMotionStep = 0.02f;
// Ten steps of 0.02 cover 0.2 seconds; what a longer frame has left over is dropped with a
// warning.
constexpr int kMaxMotionSteps = 10;
constexpr float kShortestTime = 0.001f;
// Compared with squared lengths, so it stands for a speed, or a distance left to a target, of
// about 0.003.
constexpr float kRestingSpeedSqr = 1e-5f;
constexpr float kStoppedSpeed = 0.001f;
/// How strongly the edge resists a finger that pulls the content past it.
constexpr float kRubberStiffness = 0.55f;

Vector2 Scaled(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void KivoScrollView::Awake() {
  KivoView::Awake();
  if (rect || (rect = GetComponent<CollisionArea>())) _previousContentSize = rect->GetLocalSize();
}

Ref<KivoView> KivoScrollView::GetContentView() {
  if (_contentView) return _contentView;
  const Ref<GameObject> object = GetObject();
  // With several children the error is logged but the first still serves as content. With none the
  // result is null, and the next call looks, and logs, again.
  if (object->ChildCount() != 1) Log::Error("Scroll views should have only a content view as child");
  if (object->ChildCount() > 0) _contentView = object->Child(0)->GetComponent<KivoView>();
  return _contentView;
}

bool KivoScrollView::ShouldScrollHorizontal() {
  const Ref<KivoView> content = GetContentView();
  // The lowest bit of the direction allows horizontal scrolling and the next bit vertical. Content
  // that fits in the viewport does not scroll even on an allowed axis.
  return (static_cast<int>(scrollDirection) & 1) && content && content->rect && rect &&
         content->rect->GetWorldWidth() > rect->GetWorldWidth();
}

bool KivoScrollView::ShouldScrollVertical() {
  const Ref<KivoView> content = GetContentView();
  return (static_cast<int>(scrollDirection) & 2) && content && content->rect && rect &&
         content->rect->GetWorldHeight() > rect->GetWorldHeight();
}

void KivoScrollView::GetScrollAxisAndSign(Vector2& axis, float& sign) {
  // Vertical wins when both axes scroll, and horizontal is the fallback when neither does.
  // Scrolling down makes the scroll position's y negative, so the sign of -1 lets pages count up
  // from 0.
  if (ShouldScrollVertical())
    axis = Vector2::Up(), sign = -1;
  else
    axis = Vector2::Right(), sign = 1;
}

Vector2 KivoScrollView::GetTotalScrollTranslation() const {
  if (_state != State::UserScrolling || !_transformedTouch) return Vector2::Zero();
  return _transformedTouch->transformedPositionData.GetTotalTranslation().XY();
}

void KivoScrollView::AddListener(IKivoScrollListener* listener) {
  if (listener) _listeners.Add(listener, &IKivoScrollListener::OnScrollPerformed);
}

void KivoScrollView::RemoveListener(IKivoScrollListener* listener) {
  if (listener) _listeners.RemoveFirst(listener, &IKivoScrollListener::OnScrollPerformed);
}

Vector2 KivoScrollView::GetScrollViewLocalTopLeftPosition() {
  const Vector2 lossy = GetObject()->LossyScale().XY();
  const Rectangle& box = rect->BoxTestRect;
  return Scaled({box.BlPos.x, box.BlPos.y + box.Size.y}, lossy);
}

Vector2 KivoScrollView::GetContentViewTopLeftPositionLocalToScrollView(Vector3 localPosition) {
  const Ref<KivoView> content = GetContentView();
  const Vector2 lossy = content->GetObject()->LossyScale().XY();
  const Rectangle& box = content->rect->BoxTestRect;
  return {localPosition.x + box.BlPos.x * lossy.x, localPosition.y + (box.BlPos.y + box.Size.y) * lossy.y};
}

Vector2 KivoScrollView::TransformLocalToScrollPosition(Vector3 localPosition) {
  // Content whose corner lies 30 to the left of the viewport's and 50 above it gives (30, -50). An
  // axis that does not scroll reports 0.
  Vector2 position =
      GetScrollViewLocalTopLeftPosition() - GetContentViewTopLeftPositionLocalToScrollView(localPosition);
  if (!ShouldScrollHorizontal()) position.x = 0;
  if (!ShouldScrollVertical()) position.y = 0;
  return position;
}

Vector2 KivoScrollView::GetScrollPosition() {
  return TransformLocalToScrollPosition(GetContentView()->GetObject()->LocalPosition());
}

Vector2 KivoScrollView::ContentUIPosition() {
  const Ref<KivoView> content = GetContentView();
  return content->TransformLocalToUIPosition(content->GetObject()->LocalPosition());
}

Vector2 KivoScrollView::TransformScrollToUIPosition(Vector2 scrollPosition) {
  const Ref<KivoView> content = GetContentView();
  const Vector3 local = content->GetObject()->LocalPosition();
  // Works backwards from the wanted scroll position: the content's present place, relative to its
  // anchor, plus the way its corner still has to go. At scroll x 30 with 50 wanted, that way is 30
  // - 50 = -20, so the content moves 20 to the left.
  Vector2 position = (local - content->GetLocalAnchorPosition()).XY() +
                     (GetScrollViewLocalTopLeftPosition() - scrollPosition) -
                     GetContentViewTopLeftPositionLocalToScrollView(local);
  if (!ShouldScrollHorizontal()) position.x = 0;
  if (!ShouldScrollVertical()) position.y = 0;
  return position;
}

float KivoScrollView::GetPagePosition() {
  Vector2 axis;
  float sign = 1;
  GetScrollAxisAndSign(axis, sign);
  const Vector2 size = rect->GetLocalSize();
  const float length = GetPageSize(Dot(Vector3(axis, 0), Vector3(size, 0)));
  // A fraction between pages: with pages 100 long, a vertical scroll position of -150 gives -1 *
  // -150 / 100 = 1.5.
  return sign * Dot(Vector3(axis, 0), Vector3(GetScrollPosition(), 0)) / length;
}

Vector3 KivoScrollView::TransformTouchPosition(Vector3 screenPosition) {
  const Ref<Camera> camera = GetViewportCamera();
  return camera ? camera->ScreenToWorldPoint(screenPosition) : Vector3::Zero();
}

void KivoScrollView::ScrollToPosition(Vector2 scrollPosition, bool animated) {
  const Vector2 position = TransformScrollToUIPosition(scrollPosition);
  if (animated) {
    // An animated scroll only records its target here; the frame update carries the content there.
    _targetUIPosition = position;
    _state = State::MovingToTarget;
    return;
  }
  ScrollToPositionInternal(position);
  // A jump past an edge is softened but still leaves the content outside, so this starts the
  // motion that brings it back.
  UpdateRubberBandingVelocity();
}

void KivoScrollView::ScrollToPage(int page, bool animated) {
  Vector2 axis;
  float sign = 1;
  GetScrollAxisAndSign(axis, sign);
  const float length = GetPageSize(Dot(Vector3(axis, 0), Vector3(rect->GetLocalSize(), 0)));
  // Must be set before the jump, because the spring-back check measures a paged view against
  // `_currentPage` and would start pulling the content toward the old page.
  if (!animated) _currentPage = page;
  ScrollToPosition(axis * (sign * static_cast<float>(page) * length), animated);
}

void KivoScrollView::SetExternallyDriven(bool driven) {
  if (driven) {
    // In this state new touches are ignored and the frame update moves nothing.
    _state = State::ExternallyDriven;
    return;
  }
  // ResetScroll sends the content to zero, so the place it was driven to is saved first and put
  // back afterwards. The velocities stay cleared, and the page is then chosen from the restored
  // position.
  const Vector2 kept = ContentUIPosition();
  ResetScroll();
  _targetUIPosition = kept;
  GetContentView()->SetUIPosition(kept);
  _currentPage = GetClosestPage(true);
  _state = State::Idle;
}

void KivoScrollView::ResetScroll() {
  _currentPage = 0;
  _pageCount = 1;
  _scrollVelocity = _userScrollVelocity = _targetUIPosition = Vector2::Zero();
  _state = State::Idle;
  if (const Ref<KivoView> content = GetContentView()) content->SetUIPosition(Vector2::Zero());
}

int KivoScrollView::GetClosestPage(bool adjustForSpeed) {
  Vector2 axis;
  float sign = 1;
  GetScrollAxisAndSign(axis, sign);
  const auto along = [&](Vector2 v) { return Dot(Vector3(axis, 0), Vector3(v, 0)); };
  const float p = sign * along(GetScrollPosition());
  const float view = along(rect->GetLocalSize()), content = along(GetContentView()->rect->GetLocalSize());
  const float length = GetPageSize(view);
  // Content 250 long in a view of 100 with pages of 100 gives 2.5 - 1 + 1 = 2.5, rounded up to 3
  // pages: at 0, at 100, and a last one at 150, flush with the end. The stored count also tells
  // CalculatePageOverflow which page is the last.
  const float r = content / length - view / length + 1;
  _pageCount = static_cast<int>(std::ceil(r));
  const float q = p / length;
  const float s = sign * along(_isPagedWithInertia ? _scrollVelocity : _userScrollVelocity);
  int page = 0;
  // The velocity is the content's, which runs against the scroll position. At q = 1.2 a fast flick
  // that moves the content left gives s < 0 and page 2, one to the right gives page 1, and a slow
  // release goes to the nearer page.
  if (adjustForSpeed && s > PAGE_CHANGE_SPEED_THRESHOLD)
    page = static_cast<int>(std::floor(q));
  else if (adjustForSpeed && s < -PAGE_CHANGE_SPEED_THRESHOLD)
    page = static_cast<int>(std::ceil(q));
  else if (!_isInfiniteScrolling && q > static_cast<float>(_pageCount - 2))
    // The last, partial page is chosen once past the middle between the second-last page and the content's end.
    page = q > ((r - 1) + static_cast<float>(_pageCount - 2)) / 2 ? _pageCount - 1 : _pageCount - 2;
  else
    page = static_cast<int>(std::nearbyint(q));
  // Infinite scrolling skips the clamp, so its page may be negative or beyond the count.
  if (!_isInfiniteScrolling) page = Clamp(page, 0, _pageCount - 1);
  return page;
}

int KivoScrollView::GetRespondsToTouchTypesMask() {
  int mask = 0;
  if (ShouldScrollHorizontal()) mask |= static_cast<int>(TouchType::HorizontalPan);
  if (ShouldScrollVertical()) mask |= static_cast<int>(TouchType::VerticalPan);
  return mask;
}

void KivoScrollView::UpdateContentPosition(Vector2 newPosition) {
  const Ref<KivoView> content = GetContentView();
  // Taken before the move, since listeners are given the difference rather than the new position;
  // a call that moves nothing tells nobody.
  const Vector2 change = newPosition - content->GetUIPosition();
  content->SetUIPosition(newPosition);
  if (change.LengthSquared() <= 0) return;
  _listeners(change);
}

Vector2 KivoScrollView::ScaledBox(Vector2& bottomLeft, Vector2& topRight) {
  const Vector2 lossy = GetObject()->LossyScale().XY();
  bottomLeft = Scaled(rect->BoxTestRect.BlPos, lossy);
  topRight = Scaled(rect->BoxTestRect.TopRightPosition(), lossy);
  return topRight - bottomLeft;
}

void KivoScrollView::ContentFrame(Vector2& bottomLeft, Vector2& topRight) {
  const Ref<KivoView> content = GetContentView();
  const Vector2 lossy = content->GetObject()->LossyScale().XY();
  bottomLeft = Scaled(content->rect->BoxTestRect.BlPos, lossy);
  topRight = Scaled(content->rect->BoxTestRect.TopRightPosition(), lossy);
}

Vector2 KivoScrollView::CalculateOverflow(Vector2 position, Vector2 frameBottomLeft, Vector2 frameTopRight) {
  Vector2 view_bl, view_tr;
  const Vector2 view_size = ScaledBox(view_bl, view_tr);
  // The range of positions in which the frame covers the view: at `low` their top right corners
  // meet, at `high` their bottom left ones. For a view from 0 to 100 and a frame from 0 to 250 it
  // runs from -150 to 0, so -170 overflows by -20, 10 by 10, and -40 not at all.
  const Vector2 low = view_tr - frameTopRight, high = view_bl - frameBottomLeft;
  // Allows for a content anchored differently from the view; equal anchors add nothing.
  const Vector2 shifted =
      position + Scaled(GetNormalizedVectorFromAnchor(GetContentView()->anchor) - GetNormalizedVectorFromAnchor(anchor),
                        view_size);
  Vector2 overflow;
  const bool scrolls[] = {ShouldScrollHorizontal(), ShouldScrollVertical()};
  for (int axis = 0; axis < 2; ++axis) {
    if (!scrolls[axis]) continue;
    const float at = axis == 0 ? shifted.x : shifted.y;
    const float from = axis == 0 ? low.x : low.y, to = axis == 0 ? high.x : high.y;
    Along(overflow, axis) = at - from < 0 ? at - from : at - to > 0 ? at - to : 0;
  }
  return overflow;
}

Vector2 KivoScrollView::CalculateContentOverflow(Vector2 position) {
  if (_isInfiniteScrolling) return Vector2::Zero();
  Vector2 bottom_left, top_right;
  ContentFrame(bottom_left, top_right);
  return CalculateOverflow(position, bottom_left, top_right);
}

Vector2 KivoScrollView::CalculatePageOverflow(Vector2 position) {
  Vector2 bottom_left, top_right;
  ContentFrame(bottom_left, top_right);
  const Vector2 size = rect->GetLocalSize();
  // The last page rests flush with the content's end instead of at a multiple of the page length.
  // With content 250 wide in a view of 100, its frame is 150 to 250 and its place -150, not -200.
  const bool last = !_isInfiniteScrolling && _currentPage >= 1 && _pageCount == _currentPage + 1;
  const float page = static_cast<float>(_currentPage);
  if (ShouldScrollVertical()) {
    const float length = GetPageSize(size.y);
    if (last) {
      top_right.y = bottom_left.y + size.y;
    } else {
      top_right.y = top_right.y - length * page;
      bottom_left.y = top_right.y - size.y;
    }
  } else if (ShouldScrollHorizontal()) {
    const float length = GetPageSize(size.x);
    if (last) {
      bottom_left.x = top_right.x - size.x;
    } else {
      // The frame is cut down to one page as large as the view, so the allowed range shrinks to a
      // point and any distance from it is overflow. At unit scale, page 1 of length 100 has the
      // frame 100 to 200 and rests at -100.
      bottom_left.x = bottom_left.x + length * page;
      top_right.x = bottom_left.x + size.x;
    }
  }
  return CalculateOverflow(position, bottom_left, top_right);
}

float KivoScrollView::RubberDelta(float overStretching, float viewSize) {
  // Grows ever more slowly and stays below the given size: with 100, a pull of 10 shows as about
  // 5.2 and a pull of 100 as about 35.5.
  return (1 - 1 / (Abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize * Sign(overStretching);
}

void KivoScrollView::ScrollToPositionInternal(Vector2 position) {
  const Ref<KivoView> content = GetContentView();
  const Vector2 overflow = CalculateContentOverflow(position);
  Vector2 soft = position - overflow +
                 Vector2(RubberDelta(overflow.x, content->rect->GetWorldWidth()),
                         RubberDelta(overflow.y, content->rect->GetWorldHeight()));
  const Vector2 current = content->GetUIPosition();
  // An axis that does not scroll keeps its place, whatever was asked for; ScrollToPosition passes
  // 0 there.
  if (!ShouldScrollHorizontal()) soft.x = current.x;
  if (!ShouldScrollVertical()) soft.y = current.y;
  UpdateContentPosition(soft);
}

void KivoScrollView::TouchBegan(const KivoInternalTouch& touch) {
  if (_state == State::ExternallyDriven) return;
  if (_state == State::UserScrolling) return Log::Error("Multitouch not yet supported");
  _state = State::UserScrolling;
  _userScrollVelocity = Vector2::Zero();
  const Vector3 screen = touch.screenPositionData.currentPosition, world = TransformTouchPosition(screen);
  _transformedTouch.emplace();
  _transformedTouch->Start(screen, world);
  // The grabbed point in the content's own space, which stays the reference for the whole touch.
  _contentLocalPositionAtTouchStart = GetContentView()->GetObject()->InverseTransformPoint(world).XY();
}

void KivoScrollView::TouchUpdated(const KivoInternalTouch& touch) {
  // A touch that TouchBegan turned away while externally driven has no record, so its updates do
  // nothing.
  if (!_transformedTouch) return;
  const Vector3 screen = touch.screenPositionData.currentPosition, world = TransformTouchPosition(screen);
  _transformedTouch->Update(screen, world);
  const Ref<KivoView> content = GetContentView();
  const Vector2 at = content->GetObject()->InverseTransformPoint(world).XY();
  // Measured from where the content is now, so the difference is only the gap still open. At unit
  // scale, a finger that grabbed point 10 and is now over point 12 moves the content by 2, which
  // puts 10 under it again.
  ScrollToPositionInternal(ContentUIPosition() + (at - _contentLocalPositionAtTouchStart));
  Vector2 velocity = _transformedTouch->transformedPositionData.GetTranslation().XY() / Time::Delta();
  if (!ShouldScrollHorizontal()) velocity.x = 0;
  if (!ShouldScrollVertical()) velocity.y = 0;
  // Averaging keeps one jerky frame from setting the glide alone: from 0, two frames at 100 give
  // 50 and then 75.
  _userScrollVelocity = Lerp(_userScrollVelocity, velocity, 0.5f);
  _scrollVelocity = _userScrollVelocity;
}

void KivoScrollView::TouchCancelled(const KivoInternalTouch&) {
  // Cleared before EndTouch, which with inertia paging weighs this velocity when it chooses
  // between snapping and gliding.
  _scrollVelocity = Vector2::Zero();
  EndTouch();
}

void KivoScrollView::EndTouch() {
  _transformedTouch.reset();
  // If a call changed the state during the touch, lifting the finger must not override it.
  if (_state != State::UserScrolling) return;
  if (ShouldSnapToPage()) {
    _state = State::Snapping;
    _currentPage = GetClosestPage(true);
  } else {
    _state = State::Decelerating;
  }
}

bool KivoScrollView::ShouldSnapToPage() {
  if (!_isPaged) return false;
  // With inertia the content glides until it is slower than the threshold. Once snapping it stays
  // so, even if the spring speeds it up past the threshold again.
  if (!_isPagedWithInertia || _state == State::Snapping) return true;
  const float along = ShouldScrollHorizontal() ? _scrollVelocity.x : _scrollVelocity.y;
  return Abs(along) < _snapToPageSpeedThreshold;
}

void KivoScrollView::Update() {
  KivoView::Update();
  if (!GetContentView() || !rect || !GetContentView()->rect) return;
  if (_state == State::Decelerating || _state == State::Snapping) {
    UpdateDeceleration();
    // Tested after the motion: content released at rest off its page has no speed until the
    // spring's first step gives it some, and would otherwise stop there.
    if (_scrollVelocity.LengthSquared() <= kRestingSpeedSqr) _state = State::Idle;
  } else if (_state == State::MovingToTarget) {
    UpdateMoveToTarget();
  }
}

void KivoScrollView::UpdateDeceleration() {
  float remaining = Time::Delta();
  if (remaining <= kShortestTime) return;
  int steps = 0;
  for (; steps < kMaxMotionSteps && remaining > kShortestTime; ++steps) {
    // A frame of 0.05 seconds is worked out as steps of 0.02, 0.02 and 0.01.
    const float dt = Min(remaining, kMotionStep);
    MotionStep(dt);
    remaining -= dt;
  }
  if (steps == kMaxMotionSteps && remaining > kShortestTime) Log::Warning("too low framerate, throwing away some time");
}

void KivoScrollView::MotionStep(float dt) {
  const bool snap = ShouldSnapToPage();
  // With inertia the page is chosen anew at each step; without it, the page picked when the touch
  // ended stands.
  if (snap && _isPagedWithInertia) {
    _currentPage = GetClosestPage(true);
    _state = State::Snapping;
  }
  Vector2 position = ContentUIPosition();
  const Vector2 overflow = snap ? CalculatePageOverflow(position) : CalculateContentOverflow(position);
  for (int axis = 0; axis < 2; ++axis) {
    PerAxisStepUpdateMovement(Along(position, axis), Along(_scrollVelocity, axis), axis == 0 ? overflow.x : overflow.y,
                              dt);
  }
  UpdateContentPosition(position);
}

void KivoScrollView::PerAxisStepUpdateMovement(float& position, float& speed, float overflow, float dt) const {
  if (Approximately(overflow, 0)) {
    // `_deceleration` is the share of speed left after one second, so the decay does not depend on
    // the step length: 0.1 leaves about 0.32 after half a second.
    speed *= std::pow(_deceleration, dt);
    // The decay alone only approaches zero, so a small remainder is cut off to let the view come
    // to rest.
    if (Abs(speed) < kStoppedSpeed) speed = 0;
    position += speed * dt;
  } else {
    // Outside the range a spring pulls back to the nearest allowed position, taking over the
    // present speed and updating it.
    position = SmoothDamp(position, position - overflow, speed, _elasticity, kInfinity, dt);
  }
}

void KivoScrollView::UpdateRubberBandingVelocity() {
  if (_scrollVelocity.LengthSquared() > kRestingSpeedSqr) return;
  Vector2 position = ContentUIPosition();
  const Vector2 overflow = _isPaged ? CalculatePageOverflow(position) : CalculateContentOverflow(position);
  if (Approximately(overflow.LengthSquared(), 0)) return;
  for (int axis = 0; axis < 2; ++axis) {
    const float at = Along(position, axis), over = axis == 0 ? overflow.x : overflow.y;
    // Called only for the speed it writes; the returned position is dropped, and the content moves
    // in later frame updates.
    SmoothDamp(at, at - over, Along(_scrollVelocity, axis), _elasticity, kInfinity, Time::Delta());
  }
  _state = State::Decelerating;
}

void KivoScrollView::UpdateMoveToTarget() {
  const Vector2 current = ContentUIPosition();
  Vector2 d = _targetUIPosition - current;
  if (!ShouldScrollHorizontal())
    d.x = 0;
  else if (!ShouldScrollVertical())
    d.y = 0;
  const float length = d.LengthSquared();
  if (length > kRestingSpeedSqr) {
    // Five times the distance per second slows down on approach: 100 away at 60 frames per second,
    // the first frame moves about 8.3.
    _scrollVelocity = d * 5;
    UpdateContentPosition(current + _scrollVelocity * Time::Delta());
  } else if (length > 0) {
    // Closes the last small gap in one go; a later frame then finds no distance left and goes
    // idle.
    UpdateContentPosition(current + d);
  } else {
    _state = State::Idle;
  }
}

void KivoScrollView::LateUpdate() {
  if (_state != State::Idle) return;
  const Ref<KivoView> content = GetContentView();
  if (!content || !content->rect) return;
  const Vector2 size = content->rect->GetLocalSize();
  // A size change during motion is not lost, because the stored size is replaced only after
  // clamping and is compared again once the view is idle.
  if (size == _previousContentSize) return;
  UpdateContentPosition(HardClamp(ContentUIPosition()));
  _previousContentSize = size;
}

}  // namespace kivo
