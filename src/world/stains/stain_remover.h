#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class CollisionArea;

/// Makes its item a sponge, which rubs stains and pets' mud away as it is dragged over them.
class StainRemover : public KivoComponent {
 public:
  Ref<CollisionArea> DetectionArea;

  void Awake(const Ref<ComponentContainer>& owner) override;
  void OnOwnerMove() override;
};

}  // namespace kivo
