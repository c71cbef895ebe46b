/*
 * Builds the ready-made motions of a GameObject from a few shared shapes. A Property pairs a
 * getter with a setter, so that each shape works on positions, scales and angles alike. Whole and
 * Axis blend towards an end value through Tweens::To, while Turn, Punch and Shake compute a pose
 * from a remembered start through FromStart. Punch and Shake only make a list of offsets, which
 * Wander then plays.
 */
#include "engine/animation/tweens.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"

namespace kivo {
namespace {

/// One of an object's vectors.
struct Property {
  // Plain function pointers: the lambdas below capture nothing, which lets the properties be
  // constexpr.
  Vector3 (*get)(const GameObject&);
  void (*set)(GameObject&, Vector3);
};

constexpr Property kPosition = {[](const GameObject& o) { return o.Position(); },
                                [](GameObject& o, Vector3 v) { o.SetPosition(v); }};
constexpr Property kLocalPosition = {[](const GameObject& o) { return o.LocalPosition(); },
                                     [](GameObject& o, Vector3 v) { o.SetLocalPosition(v); }};
constexpr Property kScale = {[](const GameObject& o) { return o.LocalScale(); },
                             [](GameObject& o, Vector3 v) { o.SetLocalScale(v); }};
constexpr Property kAngles = {[](const GameObject& o) { return o.EulerAngles(); },
                              [](GameObject& o, Vector3 v) { o.SetEulerAngles(v); }};
constexpr Property kLocalAngles = {[](const GameObject& o) { return o.LocalEulerAngles(); },
                                   [](GameObject& o, Vector3 v) { o.SetLocalEulerAngles(v); }};

Tween Whole(const Ref<GameObject>& object, Property property, Vector3 end, float seconds) {
  return Tweens::To(
      object, [=] { return property.get(*object); }, [=](Vector3 value) { property.set(*object, value); }, end,
      seconds);
}

Tween Axis(const Ref<GameObject>& object, Property property, float Vector3::* axis, float end, float seconds) {
  // Reads the whole vector again at each step and replaces one component, so a MoveX and a MoveY
  // can run on the same object without undoing each other.
  const auto set = [=](float value) {
    Vector3 vector = property.get(*object);
    vector.*axis = value;
    property.set(*object, vector);
  };
  return Tweens::To(object, [=] { return property.get(*object).*axis; }, set, end, seconds);
}

/// `pose` gives the value from the start value and the progress.
Tween FromStart(const Ref<GameObject>& object, Property property, float seconds, auto pose) {
  // Shared by both lambdas: the first writes the start when the motion begins, the second reads it
  // at every step. Captured by value, each would have a copy of its own.
  const auto start = std::make_shared<Vector3>();
  return Tweens::Custom(
      object, [=] { *start = property.get(*object); }, [=](float t) { property.set(*object, pose(*start, t)); },
      seconds);
}

Tween Turn(const Ref<GameObject>& object, Property property, Vector3 end, float seconds) {
  return FromStart(object, property, seconds, [end](Vector3 start, float t) {
    // From 350 to 10 the difference is 20, so the angle climbs through 360 to 370 instead of
    // swinging back through 340 degrees.
    return start + Vector3(DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z)) * t;
  });
}

/// Visits the offsets from the start value in turn, and comes back.
Tween Wander(const Ref<GameObject>& object, Property property, List<Vector3> offsets, float seconds) {
  // With a zero offset at both ends the motion leaves from the start value and returns to it. Four
  // offsets become six stops and five legs.
  offsets.Insert(0, {});
  offsets.Add({});
  return FromStart(object, property, seconds, [offsets](Vector3 start, float t) {
    // An ease such as OutBack can push the progress past 1, which would lead beyond the last stop.
    const float place = Clamp01(t) * (offsets.Count() - 1);
    // At the very end place equals the number of legs; the cap stays on the last leg with a
    // progress of 1, which gives the closing zero offset.
    const int leg = Min(ToInt(place), offsets.Count() - 2);
    // Each leg has its own ease, so the motion slows down at every turn, on top of the ease of the
    // whole tween.
    return start + Lerp(offsets[leg], offsets[leg + 1], Eased(Ease::InOutSine, place - leg));
  });
}

// At least two legs, out and back, however short the time. A vibrato of 10 gives 5 legs in 0.5 s,
// and still 2 in 0.1 s.
int LegCount(int vibrato, float seconds) { return Max(2, ToInt(vibrato * seconds)); }

Tween Punch(const Ref<GameObject>& object, Property property, Vector3 punch, float seconds, PunchStyle style) {
  const int legs = LegCount(style.Vibrato, seconds);
  List<Vector3> offsets;
  // One offset fewer than legs, because the last leg is the way home.
  for (int i = 0; i < legs - 1; ++i) {
    // The swing shrinks evenly while its side alternates. With 5 legs and an elasticity of 1 the
    // factors are 1, -0.8, 0.6, -0.4; an elasticity of 0.5 halves the negative ones, and 0 makes
    // it fall back to the start without crossing over.
    offsets.Add(punch * (1 - InverseLerp(0, legs, i)) * (i % 2 == 0 ? 1 : -Clamp01(style.Elasticity)));
  }
  return Wander(object, property, std::move(offsets), seconds);
}

Tween Shake(const Ref<GameObject>& object, Property property, Vector3 strength, float seconds, ShakeStyle style) {
  const int legs = LegCount(style.Vibrato, seconds);
  List<Vector3> offsets;
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < legs - 1; ++i) {
    // Half a turn plus a random stray. At a randomness of 0 the jumps stay on one line; at 90 each
    // turns by 90 to 270 degrees from the one before.
    angle += 180 + Random::Range(-style.Randomness, style.Randomness);
    // The angle covers x and y only; z simply alternates between the two sides.
    const Vector3 direction(Rotated(Vector2::Right(), angle), i % 2 == 0 ? 1 : -1);
    offsets.Add(Multiply(direction, strength) * (style.FadeOut ? 1 - InverseLerp(0, legs, i) : 1));
  }
  // Linear gives every jump the same time. Under the default OutQuad the early ones would rush by
  // and the late ones drag.
  return Wander(object, property, std::move(offsets), seconds).SetEase(Ease::Linear);
}

}  // namespace

Tween Tweens::Move(const Ref<GameObject>& object, Vector3 end, float seconds) {
  return Whole(object, kPosition, end, seconds);
}

Tween Tweens::MoveX(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kPosition, &Vector3::x, end, seconds);
}

Tween Tweens::MoveY(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kPosition, &Vector3::y, end, seconds);
}

Tween Tweens::LocalMove(const Ref<GameObject>& object, Vector3 end, float seconds) {
  return Whole(object, kLocalPosition, end, seconds);
}

Tween Tweens::LocalMoveX(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kLocalPosition, &Vector3::x, end, seconds);
}

Tween Tweens::LocalMoveY(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kLocalPosition, &Vector3::y, end, seconds);
}

Tween Tweens::Scale(const Ref<GameObject>& object, Vector3 end, float seconds) {
  return Whole(object, kScale, end, seconds);
}

Tween Tweens::ScaleX(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kScale, &Vector3::x, end, seconds);
}

Tween Tweens::ScaleY(const Ref<GameObject>& object, float end, float seconds) {
  return Axis(object, kScale, &Vector3::y, end, seconds);
}

// All three axes end at the same value, so an object that was stretched unevenly ends up uniform.
Tween Tweens::Scale(const Ref<GameObject>& object, float end, float seconds) {
  return Scale(object, Vector3::One() * end, seconds);
}

Tween Tweens::Rotate(const Ref<GameObject>& object, Vector3 end, float seconds) {
  return Turn(object, kAngles, end, seconds);
}

Tween Tweens::LocalRotate(const Ref<GameObject>& object, Vector3 end, float seconds) {
  return Turn(object, kLocalAngles, end, seconds);
}

Tween Tweens::PunchPosition(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style) {
  return Punch(object, kLocalPosition, punch, seconds, style);
}

Tween Tweens::ShakePosition(const Ref<GameObject>& object, Vector3 strength, float seconds, ShakeStyle style) {
  return Shake(object, kLocalPosition, strength, seconds, style);
}

Tween Tweens::PunchRotation(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style) {
  return Punch(object, kLocalAngles, punch, seconds, style);
}

Tween Tweens::ShakeRotation(const Ref<GameObject>& object, Vector3 strength, float seconds, ShakeStyle style) {
  return Shake(object, kLocalAngles, strength, seconds, style);
}

// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 first swings to 1.2, and on
// a scale of 2 to 2.2.
Tween Tweens::PunchScale(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style) {
  return Punch(object, kScale, punch, seconds, style);
}

}  // namespace kivo
