#pragma once

#include "engine/scene/component.h"

namespace kivo {

class MeshAnimator;

/// A row of digits, such as the display that counts what is left in a machine.
class NumberAnimationController : public Component {
 public:
  enum class Digits { None = -1, Ones, Tens, Hundreds, Thousands, TensOfThousands, HundredsOfThousands };

  struct DigitAnimator {
    /// Frame n shows the digit n.
    Ref<MeshAnimator> Animator;
    /// These follow from the place in the list.
    Digits Digit = Digits::None;
    int DigitPlace = -1;
    int NextDigitPlace = -1;
  };

  /// The ones first.
  List<DigitAnimator> DigitAnimators;

  void Animate(int number);

 protected:
  void OnValidate() override;
  // A copy made while playing is not validated, so it finds its places again.
  void Awake() override;

 private:
  void FillPlaces();
};

}  // namespace kivo
