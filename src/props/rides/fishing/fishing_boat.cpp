/*
 * A finger steers the boat sideways while every update makes it bob and tilt. OnHold and OnMove
 * both lead to MoveBoat, which changes x and builds up speed; OnMove also sets the tilt to aim
 * for. ManagedUpdate then keeps the boat in its range, moves the water line and the bobbing parts
 * along, and turns the tilting parts towards the target.
 */
#include "props/rides/fishing/fishing_boat.h"

#include <cmath>

#include "core/audio/audio_params.h"
#include "core/util/cs_transform.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {

REGISTER_COMPONENT(FishingBoat, PlaysetObject, minX, maxX, waterLine, onHoldSound, stopSound, startSound, bobTransforms,
                   rotTransforms);
REGISTER_STATE(FishingBoat, speed, directionSign, targetWaterRotation, waterTiltVel);

void FishingBoat::Awake() {
  PlaysetObject::Awake();
  camera = Camera::Main();
}

void FishingBoat::Start() {
  PlaysetObject::Start();
  // Drags on the boat steer it; they never scroll the place, neither now nor after an enable.
  ScrollingBackground::ReleaseFallthrough(TouchParser);
  CSTransform::SetY(GetObject(), ORIGINAL_Y_POS);
}

void FishingBoat::OnPick(const VTouch& touch, bool insideTouchArea) {
  PlaysetObject::OnPick(touch, insideTouchArea);
  if (startSound.Enabled) startSound.Play(-1, false);
  const Ref<AudioParams> started = startSound.GetAudioParams();
  const Ref<AudioClip> clip = started ? started->Clip() : nullptr;
  if (onHoldSound.Enabled) onHoldSound.Play(clip ? clip->Length() : 0);
}

// Only MoveBoat moves the boat: it is never lifted and dragged to the finger.
void FishingBoat::OnHold(const VTouch& touch, bool /*insideTouchArea*/) { MoveBoat(touch); }

void FishingBoat::OnMove(const VTouch& touch, bool /*insideTouchArea*/) {
  MoveBoat(touch);
  // A finger movement of 4 is cut to a tilt of 1.5, so a fast swipe cannot tip the water further.
  targetWaterRotation = SurfaceRotation + Clamp(touch.DeltaPosition.x, -MAX_WATER_TILT, MAX_WATER_TILT);
}

void FishingBoat::MoveBoat(const VTouch& touch) {
  const Vector3 position = GetObject()->Position();
  // The comparison is strict, so a boat set exactly onto minX or maxX can be steered again on the
  // next call.
  if (position.x > maxX || position.x < minX) {
    CSTransform::SetX(GetObject(), position.x > maxX ? maxX : minX);
    PlaysetObject::OnRelease(touch, false);
    return;
  }
  if (!camera) camera = Camera::Main();
  if (!camera) return;
  const float dx = camera->ScreenToWorldPoint(touch.Position).x - position.x;
  // Speed grows by a tenth per second and is full after ten. At speed 0.2 a finger 2 units away
  // gives a step of 0.4; one 4 units away would give 0.8 and is cut to 0.5.
  speed = Clamp(speed + Time::Delta() / 10, 0.0f, 1.0f);
  const float step = Clamp(dx * speed, -0.5f, 0.5f);
  const float stepSign = step >= 0 ? 1.0f : -1.0f;
  // The step that turns round is still taken; the speed built up the other way is lost from the
  // next call on.
  if (stepSign != directionSign) {
    speed = 0;
    directionSign = stepSign;
  }
  const Vector3 moved{position.x + step, position.y, position.z};
  const float lookSign = dx >= 0 ? 1.0f : -1.0f;
  Drag.AutoScroll({moved.x + lookSign * BOAT_SPEED, moved.y, moved.z});
  GetObject()->SetPosition(moved);
}

void FishingBoat::OnRelease(const VTouch& touch, bool insideTouchArea) {
  speed = 0;
  PlaysetObject::OnRelease(touch, insideTouchArea);
  Drag.Release();
  targetWaterRotation = 0;
  if (onHoldSound.Enabled) onHoldSound.Stop();
  // After a very short touch the start sound may still be playing, and the stop sound is then left
  // out.
  if (stopSound.Enabled && !startSound.IsPlaying()) stopSound.Play(-1, false);
}

void FishingBoat::ManagedUpdate() {
  PlaysetObject::ManagedUpdate();
  const Vector3 position = GetObject()->Position();
  const float x = Clamp(position.x, minX, maxX);
  if (waterLine) CSTransform::SetX(waterLine, x);
  // The sine is added to the current height at each update, so the offsets add up; the clamp holds
  // the boat between -3.8 and -3.4.
  const float y = Clamp(position.y + std::sin(Time::Now()) * BOB_AMP, ORIGINAL_Y_POS - MAX_BOB_DISTANCE,
                        ORIGINAL_Y_POS + MAX_BOB_DISTANCE);
  GetObject()->SetPosition({x, y, position.z});
  for (const Ref<GameObject>& part : bobTransforms) {
    // The parts get the change left after clamping, so they stop at the limits together with the
    // boat.
    if (part) CSTransform::SetY(part, part->Position().y + (y - position.y));
  }
  for (const Ref<GameObject>& part : rotTransforms) {
    if (!part) continue;
    const float angle = part->LocalEulerAngles().z;
    // A difference of 0.5 gives a smoothing time of 0.5 seconds and one of 1 gives 0.25; a
    // difference of 0 is handled apart because it would divide by zero.
    const float difference = DeltaAngle(angle, targetWaterRotation);
    // The farther from the target, the faster it turns.
    const float smoothTime =
        difference == 0 ? WATER_TILT_SPEED_INVERTED : std::abs(WATER_TILT_SPEED_INVERTED / difference);
    CSTransform::SetLocalEulerAngleZ(
        part, SmoothDampAngle(angle, targetWaterRotation, waterTiltVel, smoothTime, kInfinity, Time::Delta()));
  }
}

}  // namespace kivo
