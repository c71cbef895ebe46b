#pragma once

#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Pet;
class SvgMeshInterface;

/// The mud on a pet, which comes off in water or under a sponge.
class DirtComponent : public KivoComponent {
 public:
  class SerializableDirtComponent {
   public:
    static constexpr float kClean = -1;

    DECLARE_KEPT_RECORD(SerializableDirtComponent, DirtComponent);

    float progress = kClean;
  };

  static inline List<Ref<DirtComponent>> AllDirtComponents;

  /// Moves the mud up or down the body.
  float Offset = 0;
  Ref<Pet> OwnerPet;

  void Awake(const Ref<ComponentContainer>& owner) override;
  void OnOwnerEnable() override;
  void OnOwnerStart() override;

  bool IsDirty() const { return isDirty; }
  /// -1 means fully.
  void MakeDirty(bool silently, float overrideProgress = -1);
  void MakeClean(bool silently);
  void Scrub(float amount);
  void UpdateMudTexture();

 private:
  void SetProgress(float value);
  void Celebrate();

  float progress = 0;
  bool isDirty = false;
  Ref<SvgMeshInterface> watched_mesh_;
};

}  // namespace kivo
