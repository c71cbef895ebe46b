#pragma once

#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// Lets a thing grow while it is held, and face left or right.
class Scale : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  /// Which way the thing faces. Only a scale that is on takes the record's mirroring, and shows it at once.
  struct SerializableScale {
    bool Mirrored = false;

    DECLARE_KEPT_RECORD(SerializableScale, Scale);
  };

  /// Enabled unless the data says otherwise; mirroring works without it.
  Scale() { Enabled = true; }
  // First, beside the flag `Enabled`: the update of every item reads them.
  bool OnlyMirroringEnabled = false;

 private:
  bool update = false;

 public:
  Ref<GameObject> ScaleTransform;
  bool Mirrored = false;
  /// After every call of Mirror.
  Event<bool> OnMirrored;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerStart() override;
  void Update(float deltaTime);
  void OnOwnerUpdate() override;

  void Mirror(bool mirror);
  bool CanMirrorScaleX() const;
  bool CanTween() const { return Enabled && !OnlyMirroringEnabled; }
  bool IsTweening() const { return update; }
  void ScaleVector(Vector3 from, Vector3 to, float time);
  void SetLocalScale(Vector3 scale) { ScaleTransform->SetLocalScale(scale); }

 private:
  /// The width with the sign that the mirroring asks for.
  float Facing(float x) const;

  Vector3 toScale;
  Vector3 fromScale;
  float currentLerpTime = 0;
  float lerpTime = 0;
  Ref<ComponentContainer> owner;
};

}  // namespace kivo
