#pragma once

#include "engine/math/vector.h"
#include "engine/scene/game_object.h"

namespace kivo {

class Squash;

/// How every button of the start screen answers a finger: it squashes in when touched, springs back when the finger
/// slides off, and counts only a release inside with the finger never having left.
struct StartScreenPress {
  /// How far a touched button is squashed in.
  static constexpr Vector2 kPushedAmount{0.025f, 0.025f};

  Ref<Squash> squash;
  Vector2 squashOriginalMax;
  /// The current touch has left the button's area.
  bool lostTouch = false;

  /// Finds the squash on the object and remembers its amount.
  void Bind(const GameObject& object);
  /// On a pick: the squash holds in, by the pushed amount.
  void SetPushed();
  void Move(bool insideTouchArea);
  /// Whether the release counts as a press. Otherwise the press is forgotten.
  bool Release(bool insideTouchArea);
  /// The squash springs back to its own amount.
  void SetUnpushed();
};

}  // namespace kivo
