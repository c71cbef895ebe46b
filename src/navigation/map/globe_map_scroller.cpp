/*
 * Scrolls the globe sideways by moving one transform, as a state machine that UpdateScroll
 * advances. Fingers set a target that the globe follows in Scrolling; letting go leads either to
 * SwipeToNext, which springs to a neighbour, or through Released, a slowing glide, to Snapping,
 * which brings the globe to rest. ScrollToLocalPosition instead runs a timed move along a curve,
 * which the idle hint uses as well. The states share scrollSpeed, so motion carries over from one
 * to the next, and it also drives the swoosh loops.
 */
#include "navigation/map/globe_map_scroller.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/audio/looping_audio_intensity_container.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/storage/settings.h"
#include "navigation/map/globe_map_camera.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_district_manager.h"
#include "navigation/map/map_quick_navigation.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/v_touch.h"

namespace kivo {

namespace {

constexpr float kMaxStep = 0.05f;
constexpr float kFollowSpeed = 25;
constexpr float kSpeedFollow = 27;
constexpr float kTargetSpeedFollow = 10;
constexpr float kSwipeMinSpeed = 10;
constexpr float kSwipeTickDelay = 0.2f;
constexpr float kSnapTickDelay = 0.4f;
constexpr float kTickFullVolumeDistance = 16.48f;
constexpr float kRestTolerance = 0.0001f;
// A 32-bit position far from 0 may never come closer than its spacing allows; at rest it no longer moves.
constexpr float kStuckTolerance = 0.01f;
constexpr float kFirstHintDelay = 2;
constexpr float kSwooshRise = 8;
constexpr float kSwooshFall = 4;
constexpr const char* kHasScrolledKey = "has_scrolled_map";

}  // namespace

REGISTER_STRUCT(GlobeMapScroller::ScrollerSwooshAudioContainer, Audio, IntensityToVolumeEvaluator,
                IntensityToPitchEvaluator);
REGISTER_COMPONENT(GlobeMapScroller, Behaviour, scrollTransform, districtManager, moveToTargetCurve, snapTickSound,
                   loopA, loopB, loopC, touchParser, hintAmount, hintAlternateInterval, hintInterval,
                   hintScrollDuration);
REGISTER_STATE(GlobeMapScroller, currentState, scrollSpeed, targetScrollerPosition, deltaMovementX, swipeLength,
               swipeTime, snappingTimer, swooshIntensity, shouldShowScrollHint);

void GlobeMapScroller::OnEnable() {
  if (touchParser) {
    Subscribed.To(touchParser->OnPick, this, &GlobeMapScroller::OnPick);
    Subscribed.To(touchParser->OnMove, this, &GlobeMapScroller::OnMove);
    Subscribed.To(touchParser->OnRelease, this, &GlobeMapScroller::OnRelease);
  }
  // Movement made while disabled must not show up in the first deltaMovementX.
  if (scrollTransform) previousTransformWorldX = WorldX();
}

void GlobeMapScroller::Start() { EnableScrollHint(); }

// Runs on gaining and on losing focus. The release of a held finger may not arrive, so the touches
// are dropped and the globe glides on as if let go.
void GlobeMapScroller::OnFocus(bool /*focused*/) {
  if (currentState != State::Scrolling) return;
  if (touchParser) touchParser->FixStaleTouches();
  touches.clear();
  ChangeState(State::Released);
}

float GlobeMapScroller::WorldX() const { return scrollTransform->Position().x; }

void GlobeMapScroller::SetWorldX(float x) { scrollTransform->SetPosition(scrollTransform->Position().WithX(x)); }

float GlobeMapScroller::TouchWorldX(const VTouch& touch) const {
  Ref<Camera> camera = GlobeMapCamera::Instance ? GlobeMapCamera::Instance->Camera : nullptr;
  if (!camera) camera = Camera::Main();
  return camera ? camera->ScreenToWorldPoint(touch.Position).x : touch.Position.x;
}

void GlobeMapScroller::ChangeState(State state) {
  if (state == currentState) return;
  // The new state is in place before the events go out, so listeners read the current one. Changes
  // between two moving states raise neither event.
  const State previous = std::exchange(currentState, state);
  if (previous == State::Idle) OnScrollStart();
  if (state == State::Idle) OnScrollEnd();
}

void GlobeMapScroller::OnPick(const VTouch& touch, bool /*insideArea*/) {
  if (touches.empty()) {
    swipeLength = 0;
    swipeTime = 0;
    const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
    if (controller && controller->QuickNavigation) controller->QuickNavigation->SetShowing(false);
  }
  // The keys run 0, -1, -2 and so on, so in a map sorted by key the newest finger comes first, and
  // OnMove follows the first.
  touches[-touchesAdded] = touch.TouchIndex;
  springToMiddle_ = false;
  ChangeState(State::Scrolling);
  previousTouchWorldX = TouchWorldX(touch);
  // Starting from where the current speed would take the globe avoids a jerk when a moving globe
  // is caught: at 100 with speed 12 and a frame of 1/60 s, the target is 100.2.
  targetScrollerPosition = WorldX() + scrollSpeed * Time::Delta();
  ++touchesAdded;
}

void GlobeMapScroller::OnMove(const VTouch& touch, bool /*insideArea*/) {
  if (touches.empty() || touches.begin()->second != touch.TouchIndex) return;
  const float x = TouchWorldX(touch);
  targetScrollerPosition += x - previousTouchWorldX;
  previousTouchWorldX = x;
}

void GlobeMapScroller::OnRelease(const VTouch& touch, bool /*insideArea*/) {
  std::erase_if(touches, [&](const auto& entry) { return entry.second == touch.TouchIndex; });
  if (touches.empty()) Release();
}

void GlobeMapScroller::Release() {
  const float length = Abs(swipeLength);
  // A swipe must be fast, short in time and within both length limits; a longer drag counts as
  // looking around. A globe moving right (swipeLength above 0) brings in the district on the left,
  // hence -1.
  if (Abs(scrollSpeed) > kSwipeMinSpeed && SwipeMinLengthThreshold < length && length < SwipeMaxLengthThreshold &&
      swipeTime < SwipeTimeThreshold) {
    snappingTimer = 0;
    ChangeState(State::SwipeToNext);
    targetSwipeSnapTransform = districtManager->GetTransformOfClosestDistrict(swipeLength > 0 ? -1 : 1);
    PlayTick(1, kSwipeTickDelay);
  } else {
    ChangeState(State::Released);
  }
  SetPlayerHasScrolled();
}

void GlobeMapScroller::PlayTick(float volume, float delay) {
  if (!snapTickSound) return;
  snapTickSound->Volume = volume;
  snapTickSound->Delay = delay;
  AudioManager::Play(snapTickSound, false, false);
}

// Settled means almost at the goal, or near it with a step too small to change the position. At
// 0.005 away, the globe has settled if its x equals the one before the step, and goes on
// otherwise.
bool GlobeMapScroller::HasSettled(float distance, float before) const {
  return Abs(distance) < kRestTolerance || (Abs(distance) < kStuckTolerance && WorldX() == before);
}

void GlobeMapScroller::UpdateScroll() {
  if (!scrollTransform) return;
  // A long stall counts as 0.05 s, so the springs don't leap after it.
  const float dt = Min(Time::Delta(), kMaxStep);
  switch (currentState) {
    case State::Idle: UpdateHint(); break;
    case State::Scrolling: {
      const float x = WorldX();
      // At 60 frames a second the globe covers about 0.42 of the remaining way each frame, which
      // smooths the finger's steps.
      const float newX = Lerp(x, targetScrollerPosition, dt * kFollowSpeed);
      const float step = newX - x;
      if (dt > 0) scrollSpeed = Clamp(Lerp(scrollSpeed, step / dt, dt * kSpeedFollow), -MaxSpeed, MaxSpeed);
      // The length counts from the last change of direction: steps of 3, 2 and -1 leave it at 3, 5
      // and -1.
      if ((step > 0) != (swipeLength > 0)) swipeLength = 0;
      swipeLength += step;
      swipeTime += dt;
      SetWorldX(newX);
      break;
    }
    case State::Released:
      scrollSpeed = Lerp(scrollSpeed, 0, dt * DECELERATION_FACTOR);
      SetWorldX(WorldX() + dt * scrollSpeed);
      if (Abs(scrollSpeed) < SNAP_SPEED_THRESHOLD) {
        ChangeState(State::Snapping);
        snappingTimer = 0;
        // The further the globe still has to go, the louder the tick: 8.24 away gives half volume,
        // and 0 gives silence.
        PlayTick(Clamp(Abs(districtManager->GetClosestDistrictRestOffset()) / kTickFullVolumeDistance, 0.0f, 1.0f),
                 kSnapTickDelay);
      }
      break;
    case State::SwipeToNext: {
      // The timer weights the pull of the spring, so at first the globe keeps its own speed and
      // the spring takes over bit by bit.
      snappingTimer += dt;
      // The goal is to bring the district to world x 0. Without a target this is 0, which counts
      // as settled and ends the swipe at once.
      const float a = targetSwipeSnapTransform ? targetSwipeSnapTransform->Position().x : 0;
      const float before = WorldX();
      SetWorldX(before + dt * scrollSpeed);
      springForce = -SNAP_SPRING_STRENGTH * a;
      scrollSpeed = Lerp(scrollSpeed, springForce * 0.5f, dt * snappingTimer * SNAP_SPRING_SPEED);
      if (HasSettled(a, before)) ChangeState(State::Idle);
      break;
    }
    case State::Snapping: {
      snappingTimer += dt;
      // A hint's nudge comes back to the middle; a finger's drag rests wherever the buildings stay in view.
      const float a = springToMiddle_ ? districtManager->GetClosestDistrictOffset()
                                      : districtManager->GetClosestDistrictRestOffset();
      const float before = WorldX();
      SetWorldX(before + dt * scrollSpeed);
      // Used as a speed to approach, not as a force: with the district to the right of the middle
      // it is negative and moves the globe left. SwipeToNext aims for the same speed but halves it
      // in the next step.
      springForce = -SNAP_SPRING_STRENGTH * a * 0.5f;
      scrollSpeed = Lerp(scrollSpeed, springForce, dt * snappingTimer * SNAP_SPRING_SPEED);
      // Where it may rest it glides to a stop, rather than stop dead on its way through, and stops still inside.
      const bool rests = a == 0 && !springToMiddle_ ? Abs(scrollSpeed) < SNAP_SPEED_THRESHOLD &&
                                                          districtManager->GetClosestDistrictRestOffset() == 0
                                                    : HasSettled(a, before);
      // The offset `a` was measured before this step and the rest offset again after it, so a
      // glide that has just left the resting range goes on.
      if (rests) ChangeState(State::Idle);
      break;
    }
    case State::MovingToTargetPoint: {
      // Progress is in seconds and the curve is read at its share of the duration, which must
      // therefore be above 0.
      moveToTargetProgress += dt;
      const float old = WorldX();
      const float newX = LerpUnclamped(moveToTargetFromPositionX, targetScrollerPosition,
                                       moveToTargetCurve.Evaluate(moveToTargetProgress / moveToTargetDuration));
      // Keeping the speed up to date lets Released glide on from the move without a break.
      if (dt > 0) scrollSpeed = Lerp(scrollSpeed, (newX - old) / dt, dt * kTargetSpeedFollow);
      SetWorldX(newX);
      if (moveToTargetProgress >= moveToTargetDuration) {
        ChangeState(shouldReleaseWhenTargetReached ? State::Released : State::Idle);
      }
      break;
    }
  }
  const float x = WorldX();
  deltaMovementX = x - previousTransformWorldX;
  previousTransformWorldX = x;
  UpdateSwoosh();
}

void GlobeMapScroller::ScrollToLocalPosition(float scrollPositionLocal, float duration, bool releaseWhenTargetReached,
                                             bool animated) {
  if (!animated || moveToTargetCurve.Keys().empty()) {
    // A jump also ends a running scroll, so OnScrollEnd is raised if the globe was moving.
    ChangeState(State::Idle);
    scrollTransform->SetLocalPosition(scrollTransform->LocalPosition().WithX(-scrollPositionLocal));
    return;
  }
  shouldReleaseWhenTargetReached = releaseWhenTargetReached;
  moveToTargetDuration = duration;
  ChangeState(State::MovingToTargetPoint);
  // Read after the change of state, so that it includes any shift made by a listener of
  // OnScrollStart.
  moveToTargetFromPositionX = WorldX();
  moveToTargetProgress = 0;
  // Negated because the globe moves against the view: to show the place at 41.2, the transform
  // goes to -41.2.
  targetScrollerPosition = -scrollPositionLocal;
}

void GlobeMapScroller::Freeze() {
  // Going idle first lets listeners hear the end of the scroll before the component is disabled.
  ChangeState(State::Idle);
  SetEnabled(false);
  shouldShowScrollHint = false;
}

// Moves the globe without the jump appearing in deltaMovementX. scrollSpeed stays, so a glide goes
// on from the new place.
void GlobeMapScroller::Reset(float offset) {
  SetWorldX(offset);
  ResetMovement();
}

void GlobeMapScroller::ResetMovement() {
  previousTransformWorldX = WorldX();
  deltaMovementX = 0;
}

void GlobeMapScroller::EnableScrollHint() {
  hintCount = 0;
  nextHintTime = Time::Now() + kFirstHintDelay;
  const Ref<GlobeMapController> controller = GlobeMapController::GetInstance();
  // The hint is for a player with exactly one non-empty unlocked district who has no stored scroll
  // yet.
  shouldShowScrollHint =
      controller && controller->GetNonEmptyUnlockedDistrictsCount() == 1 && Settings::GetInt(kHasScrolledKey, 0) == 0;
}

void GlobeMapScroller::SetPlayerHasScrolled() {
  shouldShowScrollHint = false;
  Settings::SetInt(kHasScrolledKey, 1);
  Settings::Save();
}

void GlobeMapScroller::UpdateHint() {
  if (!shouldShowScrollHint || Time::Now() <= nextHintTime) return;
  const int n = hintCount++;
  const bool odd = n % 2 != 0;
  nextHintTime = Time::Now() + (odd ? hintInterval : hintAlternateInterval);
  const float localX = scrollTransform->LocalPosition().x;
  // Nudges alternate around the present place. With a hintAmount of 3 and localX at -5, the first
  // asks for 3 + 5 = 8 and so moves the transform to -8, 3 to the left; from the same place the
  // second goes to -2.
  ScrollToLocalPosition((odd ? -hintAmount : hintAmount) - localX, hintScrollDuration, true, true);
  // Makes Snapping return to the exact middle after the nudge; the next touch clears it.
  springToMiddle_ = true;
}

void GlobeMapScroller::UpdateSwoosh() {
  const float target = Clamp(Abs(scrollSpeed) / MAX_SPEED_TO_SWOOSH, 0.0f, 1.0f);
  const float frame = Time::Delta();
  // The sound swells twice as fast as it fades.
  swooshIntensity = Lerp(swooshIntensity, target, frame * (target > swooshIntensity ? kSwooshRise : kSwooshFall));
  UpdateSwooshLoop(loopA);
  UpdateSwooshLoop(loopB);
  UpdateSwooshLoop(loopC);
}

void GlobeMapScroller::UpdateSwooshLoop(const ScrollerSwooshAudioContainer& loop) const {
  if (loop.Audio)
    LoopAtIntensity(loop.Audio, loop.IntensityToVolumeEvaluator, loop.IntensityToPitchEvaluator, swooshIntensity);
}

}  // namespace kivo
