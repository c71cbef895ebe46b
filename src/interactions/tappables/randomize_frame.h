#pragma once

#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class MeshAnimator;

/// Gives each copy of an item a pattern of its own, which it keeps for good.
class RandomizeFrame : public KivoComponent {
 public:
  struct SerializableRandomizeFrame {
    int SavedRandomFrame = 0;

    DECLARE_KEPT_RECORD(SerializableRandomizeFrame, RandomizeFrame);
  };

  Ref<MeshAnimator> Animator;
  /// -1 until a frame is chosen.
  int StartFrame = -1;

  void OnOwnerStart() override;
};

using SerializableRandomizeFrame = RandomizeFrame::SerializableRandomizeFrame;

}  // namespace kivo
