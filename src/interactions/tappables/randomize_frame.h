#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class MeshAnimator;
class SaveDataReader;
class SaveDataWriter;

/// Gives each copy of an item a pattern of its own, which it keeps for good.
class RandomizeFrame : public KivoComponent {
 public:
  struct SerializableRandomizeFrame {
    int SavedRandomFrame = 0;

    static SerializableRandomizeFrame Read(SaveDataReader& reader);
    void Write(SaveDataWriter& writer) const;
    void Save(const RandomizeFrame& owner);
    void Load(RandomizeFrame& owner) const;
    SerializableRandomizeFrame Clone() const { return *this; }
  };

  Ref<MeshAnimator> Animator;
  /// -1 until a frame is chosen.
  int StartFrame = -1;

  void Start();
  void OnOwnerStart() override { Start(); }
};

using SerializableRandomizeFrame = RandomizeFrame::SerializableRandomizeFrame;

}  // namespace kivo
