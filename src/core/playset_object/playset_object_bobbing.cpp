/*
 * Moves an object that floats on water and drives the waterline, splash, trail, ripples and drag
 * sound around it. DragInWater and RestInWater write targets for tilt, wave speed and wave height,
 * and ManagedUpdate eases the current values towards them frame by frame. The bob is a sine wave
 * worked out from BobTime, bobPhase, bobFreq and bobAmp, which StartBobbing sets together.
 * LateUpdateInWater then puts the waterline and splash at the water's height, level and wide
 * enough for the object.
 */
#include "core/audio/audio_manager.h"
#include "core/playset_object/playset_object.h"
#include "core/resource_packages/resource_package_water.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/v_touch.h"

namespace kivo {

namespace {

constexpr float kTurn = 2 * kPi;
/// Radians a second; a splash adds to it for a while.
constexpr float kCalmBobFrequency = 0.75f;
// Taken off the extra frequency only: a bobFreq of 0.5 is used up after 5 seconds, and
// kCalmBobFrequency remains.
constexpr float kBobFrequencyLostPerSecond = 0.1f;
constexpr float kBobKeptPerCrossing = 0.75f;
constexpr float kBobAfterHighFall = 1.2f;
constexpr float kWaveSmoothTime = 0.2f;
constexpr float kWaveSpeedSmoothTime = 0.1f;
/// From this height on the waterline shows a bow wave.
constexpr float kBowWaveHeight = 1.1f;
// Against the finger's sideways movement in a frame, in pixels.
constexpr float kWaveHeightPerPixel = 0.3f;
constexpr float kWaveSpeedPerPixel = 7.5f;
constexpr float kLeastPixelsForRipples = 0.5f;
constexpr float kSecondsBetweenRipples = 0.33f;

}  // namespace

// Starting at a phase of pi puts the sine near zero and on its way down, so the object first sinks
// from its resting height instead of jumping to a crest.
void PlaysetObject::StartBobbing(float frequency, float amplitude) {
  BobTime = Time::Now();
  bobPhase = kPi;
  bobSign = false;
  bobFreq = frequency;
  bobAmp = amplitude;
}

// Sets targets for the waves and the tilt, so they calm down over the next frames rather than at
// once. Without a ground box there is no height to scale by, and the amplitude is 0.
void PlaysetObject::RestInWater() {
  StartBobbing(0, GroundBox() ? minBobAmp * GroundBox()->GetWorldHeight() : 0);
  targetWaterAnimSpeed = ORIGINAL_WATER_ANIM_SPEED;
  targetWaterHeightScale = 1;
  targetWaterRotation = SurfaceRotation;
  if (waterTrailParticles) waterTrailParticles->Stop();
}

void PlaysetObject::ManagedUpdate() {
  if (!IsInWater() || !waterLineInstance || !AttachedToWaterSurface->GetCollider2D()) return;
  // A held or falling object gets its position from elsewhere, so the bob must not write it as
  // well. Tilt and waterline go on below, since a dragged object needs them too.
  if (isCurrentlyFloatingOnWater && !HoldStart && !Falling) {
    if (AttachedToWaterSurface->isShallow) {
      SetPosition(Position().WithY(curWaterPosY));
    } else {
      BobInDeepWater();
    }
  }
  if (isCurrentlyFloatingOnWater) TiltInWater();
  AnimateWaterLine();
}

void PlaysetObject::BobInDeepWater() {
  const float seconds = Time::Now() - BobTime;
  const float angle = bobPhase + seconds * (bobFreq + kCalmBobFrequency);
  const float wave = std::sin(angle);
  if (std::exchange(bobSign, wave < 0) != bobSign) bobAmp *= kBobKeptPerCrossing;
  const float height = GroundBox()->GetWorldHeight();
  bobAmp = Clamp(bobAmp, minBobAmp * height, maxBobAmp * height);
  // Comes after the clamp so that the amplitude may exceed maxBobAmp for a while. The weight of
  // kBobAfterHighFall shrinks as extraBobTimer runs from 0 to 1.
  if (extraBobTimer < 1) {
    bobAmp = Lerp(kBobAfterHighFall, bobAmp, extraBobTimer);
    extraBobTimer += Time::Delta();
  }

  // Built from curWaterPosY and not from the last position, so neither the wave nor the lift below
  // adds up over frames.
  SetPosition(Position().WithY(curWaterPosY + wave * bobAmp));
  const float bed = AttachedToWaterSurface->GetCollider2D()->WorldBounds().Min().y;
  const float under_the_bed = bed - GroundBox()->GetBottomWorldPoint().y;
  // Lifts the object by just the depth its bottom has sunk below the collider: with the bed at -3
  // and the bottom at -3.4 it rises by 0.4.
  if (under_the_bed > 0) SetPosition(Position() + Vector3(0, under_the_bed));

  // The wave slows down; shifting its phase keeps it from jumping.
  bobFreq = Max(0.0f, bobFreq - kBobFrequencyLostPerSecond * Time::Delta());
  // Solves for the phase that gives the same angle at the new frequency. With 2 seconds gone, an
  // angle of 6.64 and a total frequency now at 1.74, the phase becomes 0.36 - 3.48 = -3.12, and
  // -3.12 + 3.48 is 0.36 again, the same point of the wave. The remainders keep the phase within
  // one turn of zero.
  bobPhase = std::fmod(angle, kTurn) - std::fmod(seconds * (bobFreq + kCalmBobFrequency), kTurn);
}

void PlaysetObject::TiltInWater() {
  const Vector3 angles = GetObject()->LocalEulerAngles();
  // The smoothing time shrinks as the remaining angle grows, so a large tilt is not proportionally
  // slower than a small one.
  const float smooth_time = Abs(waterTiltSpeedInverted / DeltaAngle(angles.z, targetWaterRotation));
  const float tilt =
      SmoothDampAngle(angles.z, targetWaterRotation, waterTiltVel, smooth_time, kInfinity, Time::Delta());
  GetObject()->SetLocalEulerAngles(angles.WithZ(tilt));
}

void PlaysetObject::AnimateWaterLine() {
  curWaterHeightScale = SmoothDamp(curWaterHeightScale, targetWaterHeightScale, waterHeightScaleVel, kWaveSmoothTime,
                                   kInfinity, Time::Delta());
  curWaterAnimSpeed = SmoothDamp(curWaterAnimSpeed, targetWaterAnimSpeed, waterAnimSpeedVel, kWaveSpeedSmoothTime,
                                 kInfinity, Time::Delta());
  // Kept as a fraction, because at low speed a frame adds less than one whole picture; only Jump
  // gets the rounded number.
  currentWaterLineFrame += curWaterAnimSpeed * Time::Delta();
  if (!waterLineAnimator) return;
  const Ref<ResourcePackageWater> effects = ResourcePackageWater::Instance();
  // The scale is negative for drags to the left, hence the absolute value. A steady drag of 4
  // pixels a frame tends to 1.2 and shows the bow wave, one of 3 tends to 0.9 and does not.
  const auto& animation =
      Abs(curWaterHeightScale) >= kBowWaveHeight ? effects->WaterLineDrag : effects->WaterLineDefault;
  if (waterLineAnimator->Animation() != animation) waterLineAnimator->SetAnimation(animation);
  waterLineAnimator->Jump(ToInt(currentWaterLineFrame));
}

float PlaysetObject::WaterLineX() const { return WorldCollisionDetector.GetWidthTestArea()->GetWorldCenter().x; }

void PlaysetObject::LateUpdateInWater() {
  if (!IsInWater() || !waterLineInstance) return;
  prevWaterEffectPos = {WaterLineX(), waterLineHeight, waterLineInstance->Position().z};
  waterLineInstance->SetPosition(prevWaterEffectPos);
  waterLineInstance->SetRotation({});
  if (splashInstance) {
    splashInstance->SetPosition(prevWaterEffectPos + Vector3(0, kBigSplashLift));
    splashInstance->SetRotation({});
  }
  // Once the object's top is below the water's height, there is nothing left for the line to
  // cross, and it is hidden.
  const bool shows = waterLineHeight <= MeasureTurned([&] { return GetTopWorldPointInHierarchy(); });
  if (waterLineInstance->ActiveSelf() != shows) waterLineInstance->SetActive(shows);
  const Vector3 least = ResourcePackageWater::Instance()->WaterLine->LocalScale();
  // Starts from the template's scale each time, so widths never build up, and an object narrower
  // than the template still gets the template's width.
  waterLineInstance->SetLocalScale(least.WithX(Max(GetHierarchyWidth(), least.x)));
}

void PlaysetObject::PlayWaterTouchEffects(const VTouch& touch) {
  if (waterTrailParticles) waterTrailParticles->Play();
  if (!waterLineInstance || !waterLineAnimator) return;
  const Ref<ResourcePackageWater> effects = ResourcePackageWater::Instance();
  const Vector3 place = waterLineInstance->Position();
  const float dx = touch.DeltaPosition.x;

  // A slow finger stops the trail that was started above. The trail is created on the first fast
  // movement and reused from then on.
  if (Abs(dx) < WATER_DRAG_SPLASH_MIN_SPEED) {
    if (waterTrailParticles) waterTrailParticles->Stop();
  } else if (!waterTrailParticles) {
    const Ref<GameObject> trail = Instantiate(effects->PfxDragSplashing, place, Quaternion(), GetObject());
    waterTrailParticles = trail->GetComponent<ParticleSystem>();
    DepthSorting.Sort();
    waterTrailParticles->Play();
  }

  if (Abs(dx) <= kLeastPixelsForRipples || Time::Now() - lastRippleSpawnTime <= kSecondsBetweenRipples) return;
  lastRippleSpawnTime = Time::Now();
  const Ref<GameObject> ripples = Instantiate(effects->DragRipples, place);
  // Replaces the x scale by 1 or -1, so the ripples are mirrored when the finger moves right.
  ripples->SetLocalScale(ripples->LocalScale().WithX(dx > 0 ? -1 : 1));
  ripples->GetComponent<ComponentContainer>()->DepthSorting.OverrideAddToBaseDepthHandlers();
}

void PlaysetObject::DragInWater(const VTouch& touch) {
  const float dx = touch.DeltaPosition.x;
  // The tilt follows the finger's speed up to a limit: with maxWaterTilt at 10, a movement of 25
  // pixels tilts by 10 degrees.
  targetWaterRotation = SurfaceRotation + Clamp(dx, -maxWaterTilt, maxWaterTilt);
  DepthSorting.Sort();
  UpdateWaterShader(false);
  targetWaterAnimSpeed = Max(ORIGINAL_WATER_ANIM_SPEED, kWaveSpeedPerPixel * Abs(dx));
  targetWaterHeightScale = kWaveHeightPerPixel * dx;
}

void PlaysetObject::StartWaterDragSound() {
  // curWaterAudio also marks that the loop is running, so calls in every frame of a drag do not
  // stack up sounds. StopWaterDragSound must clear it, or the next drag would stay silent.
  if (curWaterAudio) return;
  curWaterAudio = AudioParams::Create(GetObject(), ResourcePackageWater::Instance()->DragSoundLoop);
  AudioManager::Play(curWaterAudio);
}

void PlaysetObject::StopWaterDragSound() {
  if (curWaterAudio) AudioManager::Stop(curWaterAudio);
  curWaterAudio = nullptr;
}

}  // namespace kivo
