/*
 * Records how a finger moves and decides when it stops being a tap. Start puts the positions on
 * one point; each Update shifts them and measures the distance from the start, until the threshold
 * flag is set. KivoInternalTouch also keeps the direction of that crossing, which later tells a
 * horizontal from a vertical pan.
 */
#include "uikit/toolkit/kivo_touch.h"

#include "engine/input/screen.h"
#include "engine/math/math.h"
#include "engine/scene/time.h"

namespace kivo {

void KivoInternalTouch::Start(Vector3 position, KivoTouchState touchState, int id) {
  touchID = id;
  state = touchState;
  startTime = Time::Now();
  screenPositionData.Start(position);
}

void KivoInternalTouch::Update(Vector3 position, KivoTouchState touchState) {
  state = touchState;
  screenPositionData.Update(position);
  // The direction is taken once, at the crossing, so a finger that later turns or comes back stays
  // the same kind of pan.
  if (hasMovedOutsideTapThreshold) return;
  const Vector3 start = screenPositionData.startPosition, current = screenPositionData.currentPosition;
  if (!KivoTouchUtils::IsOutsideTapMovementThreshold(start, current)) return;
  hasMovedOutsideTapThreshold = true;
  startPanDirection = (current - start).XY().Normalized();
}

void KivoTransformedTouch::Start(Vector3 screenPosition, Vector3 transformedPosition) {
  startTime = Time::Now();
  screenPositionData.Start(screenPosition);
  transformedPositionData.Start(transformedPosition);
}

void KivoTransformedTouch::Update(Vector3 screenPosition, Vector3 transformedPosition) {
  screenPositionData.Update(screenPosition);
  transformedPositionData.Update(transformedPosition);
  if (!hasMovedOutsideTapThreshold)
    hasMovedOutsideTapThreshold = KivoTouchUtils::IsOutsideTapMovementThreshold(screenPositionData.startPosition,
                                                                                screenPositionData.currentPosition);
}

Vector3 KivoTransformedTouch::GetTransformedVelocity() const {
  const float elapsed = Time::Now() - startTime;
  // A touch asked about right after Start has no elapsed time to divide by.
  if (Approximately(elapsed, 0)) return Vector3::Zero();
  return transformedPositionData.GetTranslation() / elapsed;
}

bool KivoTouchUtils::IsOutsideTapMovementThreshold(Vector3 start, Vector3 current) {
  // Only x and y count, and the limit itself is outside: a move of (18, 24) has length 30 and is
  // no longer a tap.
  return (current.XY() - start.XY()).Length() >= kTapMovementThreshold;
}

Vector2 KivoTouchUtils::DPIIndependentPosition(Vector3 screenPosition) {
  const float dpi = Screen::Dpi();
  // At 320 dpi, pixel 100 becomes 50; a dpi of 0 leaves the pixels unscaled instead of dividing by
  // 0.
  return dpi == 0 ? screenPosition.XY() : screenPosition.XY() / (dpi / kReferenceDpi);
}

}  // namespace kivo
