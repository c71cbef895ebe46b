#pragma once

#include "core/objects/component_container.h"
#include "engine/math/vector.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class AnimationSwitcher;
class EffectObject;

/// The café's secret: four picture buttons, and when each shows its third picture the door in the kitchen wall opens
/// with a burst of sparkles.
class RobotCafePuzzle : public ComponentContainer {
 public:
  /// The third picture of each button; the test compares the zero-based index with one less.
  static constexpr int PUZZLE_SOLUTION = 3;

  /// Which picture each button shows, in button order.
  class SerializableRobotCafePuzzle : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    /// How many buttons, from the first, the record keeps.
    int numberOfPuzzleButtons = 0;
    /// The index of each saved button.
    List<int> puzzleButtonIndexes;
  };

  List<Ref<AnimationSwitcher>> puzzleButtons;
  /// `On` while open.
  Ref<EffectObject> secretDoor;
  /// Turned on when the door shuts.
  Ref<EffectObject> doorButton;
  /// How many buttons, from the first, the record keeps.
  int numberOfPuzzleButtons = 4;
  /// A template that removes itself when its particles end.
  Ref<GameObject> revealParticles;
  Vector3 revealParticlePosition;

  void ButtonPressed(Ref<AnimationSwitcher> switcher, int index);
  /// The buttons that the record can speak for.
  int SavedButtonCount() const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Reveal();
};

}  // namespace kivo
