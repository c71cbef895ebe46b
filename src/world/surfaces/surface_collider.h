/*
 * Describes a surface by its type, a rotation rule and a bit mask of the ages that may stand on
 * it. The mask has a current value, which can be overridden for a while, and an original to go
 * back to. WorldSurface holds one of these by value and takes its own kind from the type here.
 */
#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class Collider;
class CollisionArea;
class WorldSurface;
enum class AgeSetting;

enum class SurfaceType {
  Normal,
  Bed,
  Shelf,
  Container,
  Counter,
  Trash,
  CashSpot,
  Chair,
  CharacterFloor,
  WrappingArea,
  Sofa,
  CookingSurface,
  Water,
  Elevator,
  SkiSlope,
  Ice,
  BobSurface,
};

/// What kind of place a surface is, and who may stand on it.
class SurfaceCollider : public KivoComponent {
 public:
  using SurfaceType = kivo::SurfaceType;
  /// Bits of the floor flags.
  struct CharacterFloorFlags {
    // Each age has its own bit, so ages combine by OR: kids and babies together are 12.
    static constexpr int Adults = 1, OldPeople = 2, Kids = 4, Babies = 8;
  };
  enum class ForceRotationEnum { None, ShelfRotation, StackRotation, ContainerRotation };

  /// Layers 8 to 13.
  static constexpr int LAYERS_FORBIDDEN_FOR_ITEM_WHEN_CHARACTER_ATTACHED = 0x3F00;

  SurfaceType Type = SurfaceType::Normal;
  Ref<CollisionArea> OverlapDetectionArea;
  ForceRotationEnum ForceRotation = ForceRotationEnum::None;
  /// Water that things do not float in.
  bool isShallow = false;
  Ref<ComponentContainer> Owner;

  void Awake(const Ref<ComponentContainer>& container) override;

  Ref<Collider> GetCollider2D() const { return coll; }
  Ref<WorldSurface> GetWorldSurface() const;
  // A shelf gets this even when ForceRotation is None.
  bool ShouldUseShelfRotation() const {
    return ForceRotation == ForceRotationEnum::ShelfRotation || Type == SurfaceType::Shelf;
  }
  bool ShouldUseStackRotation() const { return ForceRotation == ForceRotationEnum::StackRotation; }

  int GetCharacterFloorFlags() const { return _characterFloorFlags; }
  // Leaves the original alone, so one reset undoes any number of these calls.
  void SetNewCharacterFloorFlags(int flags) { _characterFloorFlags = flags; }
  void ResetToOriginalCharacterFloorFlags() { _characterFloorFlags = _characterFloorFlagsOriginal; }
  /// For no age: whether anyone may.
  bool CanStandOnCharacterFloor(AgeSetting age) const;
  static bool AreCharacterFloorFlagsCoveredByLayermask(int flags, int mask);
  static int GetCharacterFloorFlagFromCharacterAge(AgeSetting age);

 private:
  // -1 has all bits set, so by default every age may stand here.
  int _characterFloorFlags = -1;
  int _characterFloorFlagsOriginal = -1;
  Ref<Collider> coll;
};

}  // namespace kivo
