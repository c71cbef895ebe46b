/*
 * Turns touches into camera movement. A touch comes from the scene's own parser or, after a short
 * hold or drag, from a prop that passes its drags on; both end up in the same pick, move and
 * release handlers. Moves shift the camera and feed a running speed, and the release hands that
 * speed to a glide. One finger at a time owns the scroll, through savedTouch, while
 * savedFallthroughTouch tracks a finger on a prop that may not have become a scroll yet.
 */
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

namespace {

constexpr float SLIDE_FRICTION = 3;
constexpr float kStoppedSpeed = 0.01f;
/// A release of the scene's own touch sooner than this after its pick is a tap of the scene.
constexpr double TAP_TIME = 0.1;
// A touch on a prop becomes a drag of the scene after this many pixels or seconds.
constexpr float TOUCH_FALLTHROUGH_SENSITIVITY = 8;
constexpr float TAP_FALLTHROUGH_TIME = 0.2f;

bool Same(const std::optional<VTouch>& saved, const VTouch& touch) {
  return saved && saved->TouchIndex == touch.TouchIndex;
}

}  // namespace

void ScrollingBackground::BindTouches() {
  Subscribed.To(TouchParser->OnPick, this, [this](const VTouch& touch, bool inside) {
    tapTime = Time::PreciseNow() + TAP_TIME;
    OnPick(touch, inside);
  });
  Subscribed.To(TouchParser->OnMove, this, &ScrollingBackground::OnMove);
  Subscribed.To(TouchParser->OnHold, this, &ScrollingBackground::OnMove);
  Subscribed.To(TouchParser->OnRelease, this, &ScrollingBackground::OnRelease);
}

void ScrollingBackground::OnPick() {
  myVelocity = 0;
  movesAmount = movesIndex = 0;
}

void ScrollingBackground::OnPick(const VTouch& touch, bool /*insideTouchArea*/) {
  // A second finger is ignored until the first one's touch is dropped, so it can neither stop the
  // scroll nor take it over.
  if (savedTouch) return;
  OnPick();
  scrollCanceled = false;
  saveTouchPosX = curtTouchPosX = touch.Position.x;
  savedTouch = touch;
}

void ScrollingBackground::OnMove(const VTouch& touch, bool /*insideTouchArea*/) {
  if (scrollCanceled || touch.Phase == TouchPhase::Cancelled || !Same(savedTouch, touch)) return;
  curtTouchPosX = touch.Position.x;
  const Ref<Camera> camera = Camera::Main();
  // Subtracting the projected origin cancels the camera's own position and leaves only the
  // finger's travel in world units.
  const float delta =
      camera->ScreenToWorldPoint({curtTouchPosX - saveTouchPosX, 0}).x - camera->ScreenToWorldPoint({0, 0}).x;
  MoveIt(delta);

  const int capacity = static_cast<int>(moves.size());
  moves[movesIndex] = delta;
  movesIndex = (movesIndex + 1) % capacity;
  movesAmount = Min(movesAmount + 1, capacity);
  // The previous speed stays in the sum, and the divisor is the number of filled slots, at most
  // five. Deltas of 0.2 and then 0.4 after a fresh pick give 0.2, then (0.2 + 0.2 + 0.4) / 2 =
  // 0.4.
  for (int i = 0; i < movesAmount; ++i) myVelocity += moves[i];
  myVelocity /= static_cast<float>(movesAmount);
}

float ScrollingBackground::MoveIt(float moveDelta) {
  const Vector3 before = cameraTransform->Position();
  const float divisor = GetDragThresholdValue();
  SetCameraPosClampedToScene(before.x - (divisor == 0 ? moveDelta : moveDelta / divisor), before.y);
  // The next move measures from here; without this, travel already applied would be applied again.
  saveTouchPosX = curtTouchPosX;
  return before.x - cameraTransform->Position().x;
}

// A zone fades in over the first unit inside it, and out over the first unit to its left.
float ScrollingBackground::GetDragThresholdValue() {
  const float x = cameraTransform->Position().x;
  const DragThreshold* zone = nullptr;
  for (const DragThreshold& candidate : slowDragThresholds) {
    // Picks the rightmost zone that starts at or left of the camera, so the list needs no order;
    // of two at the same position the later one wins.
    if (candidate.Position <= x && (!zone || candidate.Position >= zone->Position)) zone = &candidate;
  }
  if (zone) {
    const float depth = x - zone->Position;
    // The zone is remembered only once the camera is a full unit inside. Until then the blend
    // starts from 1: a zone at 10 with value 3 gives 2 at x = 10.5.
    if (!cachedThreshold && depth >= 1) cachedThreshold = *zone;
    return Lerp(cachedThreshold ? cachedThreshold->Value : 1, zone->Value, depth);
  }
  // Zero tells MoveIt not to divide at all.
  if (!cachedThreshold) return 0;
  const float distance = cachedThreshold->Position - x;
  // Left of all zones the remembered value fades back: with 3 remembered at 10, x = 9.75 gives
  // 2.5. A full unit away the zone is forgotten.
  if (distance < 1) return Lerp(cachedThreshold->Value, 1, distance);
  cachedThreshold.reset();
  return 1;
}

void ScrollingBackground::OnRelease(const VTouch& touch, bool insideTouchArea) {
  if (!Same(savedTouch, touch)) return;
  // A cancelled touch starts no glide and counts as no tap.
  if (touch.Phase == TouchPhase::Cancelled) return savedTouch.reset();
  // Applies the last bit of travel before the glide takes its speed.
  OnMove(touch, insideTouchArea);
  EndScroll();
}

void ScrollingBackground::CancelScroll(const VTouch& touch) {
  OnMove(touch, false);
  saveTouchPosX = curtTouchPosX;
  EndScroll();
  // Set after the scroll has ended, and cleared by the next accepted pick.
  scrollCanceled = true;
}

void ScrollingBackground::EndScroll() {
  StopMoving();
  // A scroll that a prop's touch or a carried thing began is no tap of the scene.
  if (TouchInputParser::IsTapUntil(tapTime)) OnTap();
  savedTouch.reset();
}

void ScrollingBackground::StopMoving(float speedOverride) {
  if (speedOverride != 0) myVelocity = speedOverride;
  // Two glides at once would move the camera twice in each frame.
  glide_.Stop();
  glide_ = StartCountedCoroutine(SlowDown());
}

Routine ScrollingBackground::SlowDown() {
  // Friction is scaled by frame time, while the speed is per frame. At 1/60 second a frame it
  // takes off 0.05 each time, so 0.2 moves by 0.15, 0.1, 0.05 and 0, then stops.
  while (Abs(myVelocity) > kStoppedSpeed) {
    myVelocity = MoveTowards(myVelocity, 0, SLIDE_FRICTION * Time::Delta());
    MoveIt(myVelocity);
    co_await NextFrame();
  }
}

void ScrollingBackground::OnFocus(bool /*focused*/) {
  // A change of focus in either direction ends the drag. The prop's touch is forgotten first, so
  // later holds of it cannot restart the scroll.
  ForgetFallthrough();
  saveTouchPosX = curtTouchPosX;
  if (savedTouch) EndScroll();
}

// Touches also end without a release: when they are taken away, or lift while their parser is busy.
void ScrollingBackground::ForgetLostTouches() {
  if (savedFallthroughTouch &&
      !(fallthroughTouchParser && fallthroughTouchParser->HoldsTouch(savedFallthroughTouch->TouchIndex))) {
    // The same finger may already be scrolling the scene, so both records go together; no glide or
    // tap follows.
    if (Same(savedTouch, *savedFallthroughTouch)) savedTouch.reset();
    ForgetFallthrough();
  }
  const auto holds = [this](const Ref<TouchInputParser>& parser) { return parser->HoldsTouch(savedTouch->TouchIndex); };
  if (savedTouch && std::ranges::none_of(TouchParserManager::AllParsers, holds)) savedTouch.reset();
}

void ScrollingBackground::RegisterFallthrough(const Ref<TouchInputParser>& parser, Subscriptions& into) {
  const Ref<ScrollingBackground> background = GetInstance();
  if (!background || !parser || parser->IsTapOnly || !parser->OnReleaseWithParser.IsEmpty()) return;
  if (background->keptDrags.Contains(parser)) return;
  into.JoinThrough<ScrollingBackground, TouchInputParser, &ScrollingBackground::PassDragsOf,
                   &ScrollingBackground::StopPassingDragsOf>(*background, parser.Get());
}

void ScrollingBackground::ReleaseFallthrough(const Ref<TouchInputParser>& parser) {
  const Ref<ScrollingBackground> background = GetInstance();
  if (!background || !parser) return;
  // Recording the parser first blocks later registrations. Erasing its count makes the leave calls
  // of props still registered find nothing and do no harm.
  background->keptDrags.AddOnce(parser);
  background->passers.erase(parser.Get());
  background->passedDrags.End(parser.Get());
}

void ScrollingBackground::PassDragsOf(TouchInputParser* parser) {
  // Only the first prop on a parser adds the handlers. With two props the count is 2; the first to
  // leave brings it to 1 and the second ends them.
  if (passers[parser]++ > 0) return;
  passedDrags.For(parser, parser->OnPickWithParser, this, &ScrollingBackground::OnFallthroughPick);
  passedDrags.For(parser, parser->OnMove, this, &ScrollingBackground::OnFallthroughHold);
  passedDrags.For(parser, parser->OnHold, this, &ScrollingBackground::OnFallthroughHold);
  passedDrags.For(parser, parser->OnRelease, this, &ScrollingBackground::OnFallthroughRelease);
}

void ScrollingBackground::StopPassingDragsOf(TouchInputParser* parser) {
  const auto passer = passers.find(parser);
  if (passer == passers.end() || --passer->second > 0) return;
  passers.erase(passer);
  passedDrags.End(parser);
}

void ScrollingBackground::OnFallthroughPick(const VTouch& touch, bool /*inside*/, Ref<TouchInputParser> parser) {
  // Only notes where and when the finger came down; the scene does not move yet.
  if (savedFallthroughTouch) return;
  holdTime = Time::Now();
  initialTouchPosition = touch.Position;
  fallthroughTouchParser = parser;
  savedFallthroughTouch = touch;
}

void ScrollingBackground::OnFallthroughHold(const VTouch& touch, bool inside) {
  if (!Same(savedFallthroughTouch, touch)) return;
  if (backgroundFallthrough) return OnMove(touch, inside);
  if (Time::Now() - holdTime > TAP_FALLTHROUGH_TIME ||
      Distance(touch.Position, initialTouchPosition) > TOUCH_FALLTHROUGH_SENSITIVITY) {
    backgroundFallthrough = true;
    // The scroll starts from the finger's present position, so the travel spent on crossing the
    // threshold does not make the camera jump.
    OnPick(touch, inside);
  }
}

void ScrollingBackground::OnFallthroughRelease(const VTouch& touch, bool inside) {
  if (!savedFallthroughTouch) return;
  // Another finger lifting from a prop ends the scroll under way.
  if (!Same(savedFallthroughTouch, touch)) return CancelScroll(touch);
  ForgetFallthrough();
  // Does nothing for a touch that never became a scroll, because savedTouch then holds no such
  // finger.
  OnRelease(touch, inside);
}

void ScrollingBackground::ForgetFallthrough() {
  backgroundFallthrough = false;
  fallthroughTouchParser = nullptr;
  savedFallthroughTouch.reset();
}

}  // namespace kivo
