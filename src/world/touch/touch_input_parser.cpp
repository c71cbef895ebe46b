/*
 * Takes fingers for one touchable thing and turns their phases into pick, move, hold and release
 * events. TouchParserManager offers a new touch to MyTouchTest, which enters the parser in Winners
 * if the area and depth tests pass. Once the winners are filtered, MyTouchFunction binds the
 * finger to a slot in touchIndexes and RunStep raises the events. Slots and isPicked are separate,
 * as a busy parser can hold a finger without a pick. The pick's time, position and travel are kept
 * once per parser, not per finger.
 */
#include "world/touch/touch_input_parser.h"

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "interactions/tappables/effect_object.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

// Circles whose centres are about as near as the best so far all get the touch.
constexpr float kSameDistanceSqr = 0.01f;

}  // namespace

REGISTER_COMPONENT(TouchInputParser, Behaviour, Enabled, IsTapOnly, DepthTest, PressDisableIfMove, TouchMoveThreshold,
                   PressDisableIfTimer, TouchTimeDelay, TouchBusy, allowedTouches, CBArea, AlternativeArea,
                   TargetCamera);
REGISTER_STATE(TouchInputParser, isPicked);

void TouchInputParser::OnValidate() {
  if (!CBArea) CBArea = GetComponent<CollisionArea>();
}

void TouchInputParser::OnEnable() {
  // The first parser makes the manager that hands it the fingers.
  TouchParserManager::Instance();
  Subscribed.Join(TouchParserManager::AllParsers, this);
  // An area chosen before a disable survives the next enable.
  if (!activeArea) activeArea = CBArea;
  if (!TargetCamera) TargetCamera = Camera::Main();
}

void TouchInputParser::Start() {
  // Slots are counted once, here: a negative allowedTouches gives none, and changing it later has
  // no effect.
  touchIndexes.assign(Max(allowedTouches, 0), kFree);
  // The camera may have been enabled after this.
  if (!TargetCamera) TargetCamera = Camera::Main();
}

void TouchInputParser::OnPause(bool paused) {
  if (paused) ForceRelease();
}

void TouchInputParser::ActivateAlternativeArea() {
  if (AlternativeArea) activeArea = AlternativeArea;
}

bool TouchInputParser::HasTouchIndex(int touchIndexTest) {
  return std::ranges::any_of(TouchParserManager::Instance()->VTouches,
                             [&](const VTouch& touch) { return touch.TouchIndex == touchIndexTest; });
}

Vector2 TouchInputParser::WorldPoint(const VTouch& touch) const {
  return TargetCamera->ScreenToWorldPoint(touch.Position);
}

bool TouchInputParser::PassTouchTest(const VTouch& touch) const {
  if (!activeArea || activeArea->TestType == AreaTestType::NONE || !TargetCamera) return true;
  return activeArea->ContainsAtLeast(WorldPoint(touch), LeastTouchSize());
}

float TouchInputParser::LeastTouchSize() const {
  // A switch, a button or a bell: fixed furniture that answers a tap.
  const bool switches = GetComponent<EffectObject>() && !GetComponent<PlaysetObject>();
  return switches ? kLeastSwitchSize : kLeastTouchSize;
}

bool TouchInputParser::Hits(Vector2 point) {
  // The flag describes just the last point tested, so FilterWinners reads it before the next touch
  // is offered.
  hitInMargin_ = false;
  if (activeArea->Contains(point)) return true;
  hitInMargin_ = activeArea->ContainsAtLeast(point, LeastTouchSize());
  return hitInMargin_;
}

void TouchInputParser::MyTouchTest(VTouch& touch) {
  if (!activeArea) return;
  FreeVanishedSlots();
  for (int slot = 0; slot < touchIndexes.Count(); ++slot) {
    if (touchIndexes[slot] == kFree) {
      // Winning does not fill the slot yet; MyTouchFunction does. Returning at the first win keeps
      // the parser from entering Winners twice for one touch.
      if (touch.Phase == TouchPhase::Began && PassesAreaTest(touch) && PassesDepthRule(touch)) return;
    } else if (IsStale(touchIndexes[slot])) {
      ForceRelease();
    }
  }
}

bool TouchInputParser::PassesAreaTest(VTouch& touch) {
  if (activeArea->TestType == AreaTestType::BOX) return BoxTest(touch);
  return activeArea->TestType == AreaTestType::NONE || ProxyTest(touch);
}

bool TouchInputParser::PassesDepthRule(VTouch& touch) {
  if (DepthTest == DepthTestType::TransformHeight) return HeightTest(touch);
  return DepthTest == DepthTestType::TransformDepth && TransformDepthTest(touch);
}

bool TouchInputParser::BoxTest(VTouch& touch) { return TargetCamera && Hits(WorldPoint(touch)); }

bool TouchInputParser::ProxyTest(VTouch& touch) {
  if (!TargetCamera) return false;
  const Vector2 point = WorldPoint(touch);
  const float distance_sqr = activeArea->RadiusTestCircle.GetDistSqr(point - Position().XY());
  const bool nearest = distance_sqr <= touch.TestDistSqr && Hits(point);
  // TestDistSqr starts infinite, so the first parser needs a hit. After a best of 0.50, a distance
  // of 0.505 is within 0.01 and passes, while 0.52 fails.
  if (!nearest && Abs(touch.TestDistSqr - distance_sqr) >= kSameDistanceSqr) return false;
  touch.TestDistSqr = distance_sqr;
  return true;
}

bool TouchInputParser::TransformDepthTest(VTouch& touch) {
  // No depth is compared yet; FilterWinners does that once all parsers have been asked.
  TouchParserManager::Instance()->Winners[touch.TouchIndex].Add(this);
  return true;
}

bool TouchInputParser::HeightTest(VTouch& touch) {
  // Lower y wins: after a parser at 2, one at 3 is refused and one at 1 or 2 enters.
  if (touch.TestHeight < Position().y) return false;
  touch.TestHeight = Position().y;
  TouchParserManager::Instance()->Winners[touch.TouchIndex].Add(this);
  return true;
}

void TouchInputParser::MyTouchFunction(const VTouch& touch) {
  if (touch.Phase == TouchPhase::Began && !HoldsTouch(touch.TouchIndex)) {
    // Two fingers that begin in the same frame can both win a one-slot parser; the second finds no
    // free slot here and is ignored below.
    if (const int slot = touchIndexes.IndexOf(kFree); slot >= 0) {
      touchIndexes[slot] = touch.TouchIndex;
      TouchParserManager::Instance()->Holders.AddOnce(this);
    }
  }
  const int slot = touchIndexes.IndexOf(touch.TouchIndex);
  if (slot < 0) return;
  // A handler that fails must not leave the finger stuck to the thing.
  if (IsActiveAndEnabled()) Guarded([&] { RunStep(touch); });
  if (!touch.IsOver()) return;
  touchIndexes[slot] = kFree;
  // The finish step did not run if the parser is disabled.
  if (!HoldsAnyTouch()) isPicked = false;
}

void TouchInputParser::RunStep(const VTouch& touch) {
  switch (touch.Phase) {
    case TouchPhase::Began: return TouchBegin(touch);
    case TouchPhase::Moved: return TouchMove(touch);
    case TouchPhase::Stationary: return TouchHold(touch);
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: return TouchFinish(touch);
  }
}

void TouchInputParser::TouchBegin(const VTouch& touch) {
  if (TouchBusy) return;
  if (PressDisableIfMove) {
    // Without a camera the travel cannot be measured, so no pick is made.
    if (!TargetCamera) return;
    prevWorldPos = WorldPoint(touch);
  }
  movedAmount = 0;
  isPicked = true;
  touchTime = Time::Now() + TouchTimeDelay;
  pickedAt = Time::PreciseNow();
  const Ref<GameObject> object = GetObject();
  OnPick(touch, PassTouchTest(touch));
  OnObjectPickStatic(object);
  OnPickWithParser(touch, PassTouchTest(touch), this);
}

void TouchInputParser::TouchMove(const VTouch& touch) {
  if (!isPicked || TouchBusy) return;
  if (PressDisableIfMove) {
    if (!TargetCamera) return;
    const Vector2 point = WorldPoint(touch);
    // Travel adds up along the path: 0.15 out and 0.15 back make 0.3, over the default threshold
    // of 0.2, though the finger ends where it began.
    movedAmount += Distance2D(point, std::exchange(prevWorldPos, point));
  }
  OnMove(touch, PassTouchTest(touch));
}

void TouchInputParser::TouchHold(const VTouch& touch) {
  if (isPicked && !TouchBusy) OnHold(touch, PassTouchTest(touch));
}

void TouchInputParser::TouchFinish(const VTouch& touch) {
  if (!isPicked) return;
  // This finger still has its slot, so it is left out of the count; another bound finger keeps the
  // pick. The busy test comes after, so that a busy parser also drops its pick.
  isPicked = std::ranges::any_of(touchIndexes, [&](int index) { return index != kFree && index != touch.TouchIndex; });
  if (TouchBusy) return;
  if (PressDisableIfMove && movedAmount > TouchMoveThreshold) return;
  // A release exactly at the limit is too late: picked at 10 with a delay of 0.5, one at 10.5
  // raises nothing.
  if (PressDisableIfTimer && Time::Now() >= touchTime) return;
  OnRelease(touch, PassTouchTest(touch));
  OnReleaseWithParser(touch, PassTouchTest(touch), this);
}

void TouchInputParser::ForceRelease() {
  if (!isPicked || TouchBusy) return;
  // Cleared before the handlers run, so a handler that calls ForceRelease again returns at once.
  isPicked = false;
  for (int slot = 0; slot < touchIndexes.Count(); ++slot) {
    if (touchIndexes[slot] == kFree) continue;
    // Carries just the finger's number and the default Cancelled phase; handlers get no touch
    // position.
    VTouch cancelled;
    cancelled.TouchIndex = touchIndexes[slot];
    Guarded([&] { OnForceRelease(cancelled, false); });
    touchIndexes[slot] = kFree;
  }
}

void TouchInputParser::FixStaleTouches() {
  if (!HoldsAnyTouch()) return;
  // ForceRelease comes first, because FreeVanishedSlots does nothing while isPicked is set. A
  // picked parser that is busy keeps its slots until a later call.
  ForceRelease();
  FreeVanishedSlots();
}

bool TouchInputParser::HoldsAnyTouch() const {
  return std::ranges::any_of(touchIndexes, [](int index) { return index != kFree; });
}

// Finger numbers are reused, so a touch that is only beginning is not the one that the slot was taken for.
bool TouchInputParser::IsStale(int touch_index) const {
  return std::ranges::none_of(TouchParserManager::Instance()->VTouches, [&](const VTouch& touch) {
    return touch.TouchIndex == touch_index && touch.Phase != TouchPhase::Began;
  });
}

// A touch that began while the parser was busy took a slot without a pick, which ForceRelease would never free.
void TouchInputParser::FreeVanishedSlots() {
  // A picked parser's slots are left to ForceRelease, which also tells the owner.
  if (isPicked) return;
  for (int& index : touchIndexes) {
    if (index != kFree && IsStale(index)) index = kFree;
  }
}

}  // namespace kivo
