/*
 * Turns a surface's type into the physics layer for its collider and decides by age who may stand
 * there. Awake remembers the configured floor flags, then moves the collider's object to the
 * matching layer. Age queries turn an age into one bit and test it against the current flags,
 * which can be replaced and later reset.
 */
#include "world/surfaces/surface_collider.h"

#include "characters/rig/age_setting.h"
#include "engine/data/register.h"
#include "engine/physics/collider.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

using Flags = SurfaceCollider::CharacterFloorFlags;

constexpr int kAnyAge = Flags::Adults | Flags::OldPeople | Flags::Kids | Flags::Babies;

enum Layer {
  kWater = 4,
  kShelf = 8,
  kBed = 9,
  kContainer = 10,
  kTrash = 11,
  kCash = 12,
  kChair = 13,
  kFloor = 14,
  kCharacterFloor = 15,
  kIce = 19,
};

int LayerFor(SurfaceType type, int present) {
  using enum SurfaceType;
  switch (type) {
    case Normal:
    case SkiSlope: return kFloor;
    // A bed that was already put on the character floor layer, 15, stays there; from any other
    // layer it moves to 9.
    case Bed: return present == kCharacterFloor ? kCharacterFloor : kBed;
    case Shelf:
    case Counter:
    case WrappingArea:
    case CookingSurface:
    case BobSurface: return kShelf;
    case Container: return kContainer;
    case Trash: return kTrash;
    case CashSpot: return kCash;
    case Chair:
    case Sofa: return kChair;
    case CharacterFloor: return kCharacterFloor;
    case Water: return kWater;
    case Ice: return kIce;
    case Elevator: break;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(type));
  return present;
}

}  // namespace

REGISTER_SUBCOMPONENT(SurfaceCollider, KivoComponent, Type, _characterFloorFlags, OverlapDetectionArea, ForceRotation,
                      isShallow);

void SurfaceCollider::Awake(const Ref<ComponentContainer>& container) {
  Owner = container;
  // Copied before the flags can be replaced, since ResetToOriginalCharacterFloorFlags goes back to
  // this value.
  _characterFloorFlagsOriginal = _characterFloorFlags;
  KivoComponent::Awake(container);
  coll = MyTransform->GetComponent<Collider>();
  if (coll) MyTransform->SetLayer(LayerFor(Type, MyTransform->Layer()));
}

Ref<WorldSurface> SurfaceCollider::GetWorldSurface() const { return Owner.As<WorldSurface>(); }

bool SurfaceCollider::AreCharacterFloorFlagsCoveredByLayermask(int flags, int mask) {
  // One shared bit is enough: flags 5 (adults and kids) against mask 4 (kids) leave 4, so the
  // answer is true. Bits outside the four ages never count.
  return (flags & mask & kAnyAge) != 0;
}

bool SurfaceCollider::CanStandOnCharacterFloor(AgeSetting age) const {
  // Without an age all four bits are asked for, so a single permitted age gives true, while flags
  // of 0 refuse everyone.
  const int wanted = age == AgeSetting::None ? kAnyAge : GetCharacterFloorFlagFromCharacterAge(age);
  return AreCharacterFloorFlagsCoveredByLayermask(wanted, _characterFloorFlags);
}

int SurfaceCollider::GetCharacterFloorFlagFromCharacterAge(AgeSetting age) {
  switch (age) {
    case AgeSetting::Baby: return Flags::Babies;
    case AgeSetting::Kid: return Flags::Kids;
    case AgeSetting::Adult: return Flags::Adults;
    case AgeSetting::Old: return Flags::OldPeople;
    case AgeSetting::None: break;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(age));
  return Flags::Adults;
}

}  // namespace kivo
