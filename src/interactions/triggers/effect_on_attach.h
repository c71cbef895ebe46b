#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/component.h"

namespace kivo {

class ComponentContainer;
class MeshAnimator;

/// A little show when a thing is put on a head, a face or into a hand, such as a crown that sparkles.
class EffectOnAttach : public Component {
 public:
  /// Which targets count; None stands for anything that is not a spot or a hand.
  enum class Flag { None = 1, MaskSpot = 2, HatSpot = 4, LeftHand = 8, RightHand = 16 };

  /// A sum of Flag values.
  int flagMask = static_cast<int>(Flag::None);
  Ref<MeshAnimator> effectAnimator;
  PlayRandomClip soundEffect;

  void OnAttachedToSomething(Ref<ComponentContainer> componentContainer);
  bool ShouldPlayEffectOn(const Ref<ComponentContainer>& componentContainer) const;

 protected:
  void Start() override;
};

}  // namespace kivo
