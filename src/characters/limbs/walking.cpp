#include "characters/limbs/walking.h"

#include <cmath>

#include "core/audio/audio_helper.h"
#include "core/audio/audio_manager.h"
#include "core/playset_object/playset_object.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Walking, KivoComponent, Activated, WalkSpeed, WalkStepLengthMax, WalkStepLengthMin,
                      TransformToRotate);
REGISTER_STATE(Walking, IsWalking, WalkSpeedModifier, destination, IsStartScreenSwimming);

namespace {

/// Close enough to the destination to stop.
constexpr float kArrivalDistance = 0.2f;
constexpr float kMinHop = 0.25f;
constexpr float kMaxHop = 0.3f;
/// Below this many degrees from its goal the body snaps upright, or to the next tilt.
constexpr float kSnapAngle = 2;
constexpr float kLongestTurnStep = 0.1f;
constexpr float kTurnRate = 10;

}  // namespace

void Walking::Awake(const Ref<ComponentContainer>& owner) {
  KivoComponent::Awake(owner);
  container_ = owner.As<PlaysetObject>();
}

// What it moves may be set elsewhere before it starts, such as the start screen's pivot of a pet: the walker is its
// owner.
void Walking::OnOwnerStart() {
  // The walker's own object names its steps; a walking on a thing that is no walker (a limb on its own) takes its own.
  const Ref<GameObject> body = container_ ? container_->GetObject() : MyTransform;
  chance = RandomGenerator(Random::SeedFor("walking " + (body ? body->Name() : std::string())));
  floatRotationOffset = chance.Range(1.0f, 5.0f);
}

void Walking::OnOwnerUpdate() {
  const float deltaTime = Time::Delta();
  if (!Activated || !MyTransform || !ResourcePackageGeneral::Instance()) return;
  if (!TransformToRotate) TransformToRotate = MyTransform;

  if (IsWalking) {
    if (Abs(MyTransform->LocalPosition().x - destination.x) > kArrivalDistance) {
      UpdateWalk(deltaTime);
    } else {
      CSTransform::SetLocalY(MyTransform, destination.y);
      StopSounds();
      rotateTo = 0;
      IsWalking = false;
    }
  }

  if (IsStartScreenSwimming) {
    const float bobTime = container_ ? container_->GetBobTime() : 0;
    const float multiplier = container_ ? container_->FloatRotationMultiplier : 0;
    CSTransform::SetLocalEulerAngleZ(MyTransform, std::sin(Time::Now() - bobTime + floatRotationOffset) * multiplier);
    return;
  }
  Tilt(deltaTime);
}

void Walking::Tilt(float deltaTime) {
  const float current = TransformToRotate->EulerAngles().z;
  if (current == rotateTo) return;
  const float d = rotateTo - current;
  if (Abs(d) < kSnapAngle) {
    CSTransform::SetWorldEulerAngleZ(TransformToRotate, rotateTo);
    return;
  }
  float direction = 0;
  float amount = 0;
  if (d > 180) {
    direction = -1, amount = 360 - d;
  } else if (d >= 0) {
    direction = 1, amount = d;
  } else if (d > -180) {
    direction = -1, amount = -d;
  } else {
    direction = 1, amount = d + 360;
  }
  // Turning back the other way around the same goal would swing to and fro for ever.
  if (Abs(lastRotateTo - rotateTo) < 0.1f && direction != lastDir) {
    CSTransform::SetWorldEulerAngleZ(TransformToRotate, rotateTo);
  } else {
    CSTransform::SetWorldEulerAngleZ(TransformToRotate,
                                     current + direction * Min(kLongestTurnStep, deltaTime) * amount * kTurnRate);
  }
  lastDir = direction;
  lastRotateTo = rotateTo;
}

void Walking::UpdateWalk(float deltaTime) {
  walkTimer += deltaTime;
  const float hop = chance.Range(kMinHop, kMaxHop);
  if (walkTimer > currentWalkStepLength) {
    walkTimer = 0;
    currentWalkStepLength = chance.Range(WalkStepLengthMin, WalkStepLengthMax);
    UpdateWalkRotation();
  }
  const float x = MoveTowards(MyTransform->LocalPosition().x, destination.x, deltaTime * WalkSpeed * WalkSpeedModifier);
  CSTransform::SetLocalX(MyTransform, x);
  if (!IsStartScreenSwimming) {
    const float step = currentWalkStepLength > 0 ? walkTimer / currentWalkStepLength : 0;
    CSTransform::SetLocalY(MyTransform, destination.y + hop * WalkSpeedModifier * Abs(std::sin(kPi * step)));
  }
}

void Walking::UpdateWalkRotation() {
  if (IsStartScreenSwimming) return;
  const float a = currentWalkAngle;
  rotateTo = a > 0 ? 360 - a : -a;
  currentWalkAngle = -a;
}

void Walking::StopSounds() const {
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  if (!sounds || !MyTransform) return;
  for (const Ref<AudioClip>& clip : {sounds->Sfx_CharacterWalkFast, sounds->Sfx_CharacterWalkSlow}) {
    if (const Ref<AudioParams> playing = AudioHelper::GetParametersForClip(clip, MyTransform)) {
      AudioManager::Stop(playing);
    }
  }
}

}  // namespace kivo
