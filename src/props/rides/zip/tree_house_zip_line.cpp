/*
 * Carries the seat between two ends by a single number, moveDelta, which is 0 at the left and 1 at
 * the right. A button press flips currentSide, which from then on names the destination, and
 * Update moves moveDelta towards it until it passes the end. Presses during a ride are ignored.
 */
#include "props/rides/zip/tree_house_zip_line.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "props/rides/coaster/rollercoaster_car.h"

namespace kivo {

REGISTER_COMPONENT(TreeHouseZipLine, ComponentContainer, buttons, zipLineCurve, leftPos, rightPos, seat, currentSide,
                   speedMult, zipLineSfx);
REGISTER_STATE(TreeHouseZipLine, moveDelta, isPlaying);

namespace {

/// The seat leans at most this far into its ride, either way.
constexpr float kMaxTilt = 5;

}  // namespace

void TreeHouseZipLine::OnEnable() {
  ComponentContainer::OnEnable();
  swing = seat ? seat->GetComponentInChildren<AmusementParkRollercoasterCar>() : nullptr;
  for (const Ref<EffectObject>& button : buttons) {
    if (!button) continue;
    // Both changes of a button start a ride, so its on or off state carries no meaning of its own.
    Subscribed.To(button->Tappable.OnTurnedOn, this, &TreeHouseZipLine::StartZipLine);
    Subscribed.To(button->Tappable.OnTurnedOff, this, &TreeHouseZipLine::StartZipLine);
  }
  if (currentSide == SideEnum::Right) moveDelta = 1;
}

void TreeHouseZipLine::StartZipLine(bool silently, bool /*remotely*/) {
  if (silently || isPlaying) return;
  currentSide = currentSide == SideEnum::Right ? SideEnum::Left : SideEnum::Right;
  direction = currentSide == SideEnum::Right ? 1.0f : -1.0f;
  AudioManager::Play(AudioParams::Create(GetObject(), zipLineSfx));
  isPlaying = true;
  // Fixed for the whole ride: a change to speedMult takes effect at the next start.
  currentSpeed = direction * speedMult;
}

void TreeHouseZipLine::Update() {
  if (!seat) return;
  const Vector3 p0 = seat->Position();
  if (!isPlaying) return;
  moveDelta += Time::Delta() * currentSpeed;
  // Rounding turns an overshoot such as 1.01 or -0.01 into exactly 1 or 0, where the next ride
  // begins.
  if (moveDelta >= 1 || moveDelta <= 0) {
    // Arrived: the seat stays where the last frame put it.
    moveDelta = std::round(moveDelta);
    currentSpeed = 0;
    isPlaying = false;
    return;
  }
  const Vector3 left = leftPos->Position();
  const Vector3 right = rightPos->Position();
  // Height comes from the left end and the curve alone; the right end gives only its x.
  seat->SetPosition({Lerp(left.x, right.x, moveDelta), left.y + zipLineCurve.Evaluate(moveDelta), p0.z});
  const Vector2 d = (seat->Position() - p0).XY().Normalized();
  // Going left, the direction is negated first. Otherwise a level ride would measure 180 degrees
  // and be clamped to a full tilt instead of 0.
  const float tilt = direction > 0 ? std::atan2(d.y, d.x) : std::atan2(-d.y, -d.x);
  seat->SetLocalEulerAngles({0, 0, Clamp(tilt * kRadToDeg, -kMaxTilt, kMaxTilt)});
  if (swing) swing->UpdateSpeedVector(d * currentSpeed);
}

}  // namespace kivo
