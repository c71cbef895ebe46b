#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class Item;
class PingPongRotator;
class Renderer;

/// A projector screen that wobbles into place when it has come down, and hides its picture while it goes up.
class ProjectorScreenFlicker : public Component {
 public:
  /// Its mover brings the screen down and up.
  Ref<EffectObject> MovingEffectObject;
  /// Its first renderer below it is the picture.
  Ref<GameObject> ObjectToHide;
  /// Seconds of the wobble.
  float Duration = 1;
  AnimationCurve ShakeCurveX;
  AnimationCurve ScaleCurve = AnimationCurve::Constant(1);

  void OnMoveBackStart();
  void OnMoveStart();
  void OnMoveFinished();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Update() override;
  void Pose(float along) const;

  bool doTheFlickerDance = false;
  float t = 0;
  float tRelative = 0;
  bool flipIt = false;
  Ref<Renderer> rend;
};

/// A siren light that pulses its glow and sweeps its beams while it is on.
class SpinningAlarm : public Behaviour {
 public:
  static constexpr float FRAMERATE = 1.0f / 24;

  Ref<GameObject> Gradient;
  Ref<GameObject> LightCones;

  void StartAnimating(bool silently, bool remotely);
  void StopAnimating(bool silently, bool remotely);

 protected:
  void OnEnable() override;

 private:
  static Routine Spin(Ref<SpinningAlarm> self);

  Ref<EffectObject> alarm;
  bool animating = false;
  int scaleDirectionAndSpeed = 2;
  Routine spin;
};

/// A needle that sweeps to its mark while its machine is on, trembles there, and falls back when it is off.
class GaugeBehaviour : public Component {
 public:
  Ref<GameObject> GaugeTransform;
  /// Degrees.
  float StartRotation = 0;
  float TargetRotation = 0;
  /// The range of the tremble, in degrees.
  Vector2 FlickerMinMax;

  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Update() override;

  Ref<Item> myItem;
  bool isTurnedOn = false;
  float timeTurnedOn = 0;
  float lastTimeAsTurnedOn = 0;
  float lastEulerZAsTurnedOn = 0;
};

/// A cat clock whose eyes swing with its tail, and at night watch whatever is being carried nearby.
class CatClockEyes : public Component {
 public:
  Ref<PingPongRotator> tail;
  Ref<GameObject> eyes;
  /// Squared distance within which the eyes turn to a dragged thing.
  float touchRange = 1;
  float movementRange = 1;

 private:
  void LateUpdate() override;

  Vector2 currentBackAndForthLocalPos;
  Vector2 lookAtTouchLocalPos;
};

}  // namespace kivo
