#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class Character;
class MeshAnimator;
class WorldSurface;

/// The clinic's ultrasound: whoever lies down beside it shows on its screen what is in their tummy, a baby for a
/// mother-to-be, now and then a surprise for babies and fantasy folk, and nothing much for everybody else.
class UltraSoundMachine : public ComponentContainer {
 public:
  static constexpr int IDLE_FRAME = 0;
  static constexpr int PREGNANT_FRAMES_MIN = 1;
  static constexpr int PREGNANT_FRAMES_MAX = 6;
  static constexpr int FANTASY_RARE_FRAME = 7;
  static constexpr int BABY_RARE_FRAME = 8;
  static constexpr int EMPTY_STOMACH_FRAME = 9;
  /// How often babies and fantasy folk show their surprise.
  static constexpr float kRareChance = 0.1f;

  Ref<WorldSurface> ConnectedChair;
  Ref<MeshAnimator> Animator;

  Ref<Character> patient;

  void OnAttach(Ref<ComponentContainer> thing);
  void OnDetach(Ref<ComponentContainer> thing);
  /// The frame for this character on the chair.
  static int FrameFor(const Character& character);

 protected:
  void OnEnable() override;
};

}  // namespace kivo
