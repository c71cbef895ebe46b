#pragma once

#include <type_traits>

#include "engine/animation/tween.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/scene/game_object.h"

namespace kivo {

/// A jolt that swings back and forth and dies away.
struct PunchStyle {
  /// Swings in a second.
  int Vibrato = 10;
  /// How far it swings to the other side, from 0 to 1.
  float Elasticity = 1;
};

/// A tremble in changing directions.
struct ShakeStyle {
  /// Jumps in a second.
  int Vibrato = 10;
  /// How many degrees each jump may stray from going straight back.
  float Randomness = 90;
  bool FadeOut = true;
};

/// Starts tweens. They step after the routines, on game time, in order of starting (so the later of two wins), also on
/// inactive targets, and die silently with their target. Each reads its start value when its delay ends.
class Tweens {
 public:
  /// Of a float, a vector, a colour or a rotation. `target` also names it for Kill and Complete.
  template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
  static Tween To(const Ref<Object>& target, Get get, Set set, std::type_identity_t<T> end, float seconds) {
    const auto start = std::make_shared<T>();
    return Custom(
        target, [=] { *start = get(); },
        [=](float t) { set(t == 1 ? end : static_cast<T>(LerpUnclamped(*start, end, t))); }, seconds);
  }
  /// Of a field of `target`.
  template <class T>
  static Tween To(const Ref<Object>& target, T& field, std::type_identity_t<T> end, float seconds) {
    return To(target, [&field] { return field; }, [&field](T value) { field = value; }, end, seconds);
  }
  /// Of the alpha of a colour with a getter and a setter.
  template <class Get, class Set>
  static Tween Fade(const Ref<Object>& target, Get get, Set set, float alpha, float seconds) {
    return To(target, [=] { return get().a; }, [=](float a) { set(get().WithAlpha(a)); }, alpha, seconds);
  }
  /// `begin` runs when the delay ends; `apply` gets the eased progress.
  static Tween Custom(const Ref<Object>& target, std::function<void()> begin, std::function<void(float)> apply,
                      float seconds);

  static Tween Move(const Ref<GameObject>& object, Vector3 end, float seconds);
  static Tween MoveX(const Ref<GameObject>& object, float end, float seconds);
  static Tween MoveY(const Ref<GameObject>& object, float end, float seconds);
  static Tween LocalMove(const Ref<GameObject>& object, Vector3 end, float seconds);
  static Tween LocalMoveX(const Ref<GameObject>& object, float end, float seconds);
  static Tween LocalMoveY(const Ref<GameObject>& object, float end, float seconds);
  static Tween Scale(const Ref<GameObject>& object, Vector3 end, float seconds);
  static Tween Scale(const Ref<GameObject>& object, float end, float seconds);
  static Tween ScaleX(const Ref<GameObject>& object, float end, float seconds);
  static Tween ScaleY(const Ref<GameObject>& object, float end, float seconds);
  /// To Euler angles, each the short way round.
  static Tween Rotate(const Ref<GameObject>& object, Vector3 end, float seconds);
  static Tween LocalRotate(const Ref<GameObject>& object, Vector3 end, float seconds);

  /// These work on the local pose and end where they began.
  static Tween PunchPosition(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style = {});
  static Tween PunchRotation(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style = {});
  static Tween PunchScale(const Ref<GameObject>& object, Vector3 punch, float seconds, PunchStyle style = {});
  static Tween ShakePosition(const Ref<GameObject>& object, Vector3 strength, float seconds, ShakeStyle style = {});
  static Tween ShakeRotation(const Ref<GameObject>& object, Vector3 strength, float seconds, ShakeStyle style = {});

  /// It dies with `owner`, and with the target of any tween in it.
  static Sequence NewSequence(const Ref<Object>& owner);
  static Tween DelayedCall(const Ref<Object>& owner, float seconds, Tween::Callback callback);

  /// A tween inside a sequence answers only to its sequence.
  static void Kill(const Ref<Object>& target);
  static void Complete(const Ref<Object>& target);
  static bool IsTweening(const Ref<Object>& target);
  static void KillAll();
  static void CompleteAll();
};

}  // namespace kivo
