#pragma once

#include "characters/rig/face_expression.h"
#include "core/audio/play_random_clip.h"
#include "core/util/range_float.h"
#include "engine/base/tracked.h"
#include "engine/math/vector.h"
#include "engine/scene/routine.h"

namespace kivo {

class GlowInTheDark;
class HauntedHouseSlimeMachine;
class MeshAnimator;
class ParticleSystem;
class SceneLamp;
class SceneObject;

namespace slime {

/// One effect of the slime machine's show, switched on or off, played out or set at once. Called an event in the
/// machine's scripts; named apart from the engine's events.
class SlimeEvent : public Tracked {
 public:
  ~SlimeEvent() override = default;
  void SetOwner(HauntedHouseSlimeMachine* machine) { owner = machine; }
  virtual void Run(bool enabled, bool instantly) {}

  HauntedHouseSlimeMachine* owner = nullptr;
};

/// A dial that turns towards its target while on, and back to rest in a second while off.
class DialEvent : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  float startLocalEulerZ = 0;
  float targetLocalEulerZ = 0;
  float minToMaxTime = 1;
  RangeFloat flickering;
  Ref<GameObject> dial;
  bool isEnabled = false;
  float localEulerZWhenLastEnabled = 0;
  float timeEnabled = 0;
  float timeDisabled = 0;

 private:
  Routine UpdateDialRotation(bool enabledWhenEnumeratorStarted, bool instantly);
};

class ProgressDialEvent : public DialEvent {};

/// A dial whose sparks crackle while it is on.
class SetElectricityEvent : public DialEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  List<Ref<MeshAnimator>> extraAnimators;
  PlayRandomClip Sound;

 private:
  Routine PlaySoundWhenAppropriate();
};

/// A warning lamp, steady (`blinkLength` −1) or blinking.
class WarningLightEvent : public SlimeEvent {
 public:
  static constexpr float kSteady = -1;
  void Run(bool enabled, bool instantly) override;

  Ref<SceneLamp> lamp;
  float blinkLength = kSteady;
  PlayRandomClip Sound;
  bool isEnabled = false;

 private:
  Routine UpdateBlink();
};

class ParticleEvent : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  List<Ref<ParticleSystem>> particles;
};

/// Raises or lowers things, such as the platform under the tank.
class MoveEvent : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  List<Ref<GameObject>> moveObjects;
  float startLocalPosY = 0;
  float targetLocalPosY = 0;
  float moveTime = 1;
  PlayRandomClip SoundOnEnabled;
  PlayRandomClip SoundOnDisabled;

 private:
  Routine Move(bool moveToTarget, bool instantly);
};

/// Shakes the view, and makes the lights flicker as it does.
class CameraShakeEvent : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  float ShakeDuration = 1;
  Vector2 Magnitude;
  bool shouldFlickerLights = false;
  float flickerMod = 1;
  float flickerLightLevelMin = 0.3f;
  bool isEnabled = false;
  bool isLightingOverriden = false;

 private:
  Routine FlickerLights();
  void DropOverride();
};

/// Gives the pets right below `transformToApplyTo` a face to keep.
class SetFacialExpressionEvent : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  FaceExpressionEnum expression = FaceExpressionEnum::Sleepy;
  Ref<GameObject> transformToApplyTo;
  bool isEnabled = false;
};

class PlaySound : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  PlayRandomClip Sound;
};

/// Shows the slime mask in the machine, or the picture of the empty place when there is none.
class ActivateSlimeMask : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  Ref<GameObject> InactiveSlimeMaskMeshObject;
};

class SetGlowInTheDark : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  Ref<GlowInTheDark> glow;
  float flickerDuration = 0.5f;
};

class SetSceneLamp : public SlimeEvent {
 public:
  void Run(bool enabled, bool instantly) override;

  Ref<SceneLamp> Lamp;
};

}  // namespace slime
}  // namespace kivo
