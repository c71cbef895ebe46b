#include "scenes/records/serializable_base_cc.h"

#include "characters/character/character.h"
#include "core/items/item.h"
#include "core/playset_object/playset_object.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr int kLastVersionWithSecondPosition = 4;

GameObject& ObjectOf(const ComponentContainer& owner) { return *owner.GetObject(); }

/// Whether the object is on.
struct Active {
  static bool ToRecord(const GameObject& object) { return object.ActiveSelf(); }
};

/// The object's pose, kept relative to what holds it.
struct LocalX {
  static float ToRecord(const GameObject& object) { return object.LocalPosition().x; }
  static void Into(GameObject& object, float x) {
    const Vector3 position = object.LocalPosition();
    object.SetLocalPosition({x, position.y, position.z});
  }
};
struct LocalY {
  static float ToRecord(float y) { return y; }
  static void Into(GameObject& object, float y) {
    const Vector3 position = object.LocalPosition();
    object.SetLocalPosition({position.x, y, position.z});
  }
};
struct LocalAngle {
  static float ToRecord(const GameObject& object) { return object.LocalEulerAngles().z; }
  static void Into(GameObject& object, float z) {
    const Vector3 angles = object.LocalEulerAngles();
    object.SetLocalEulerAngles({angles.x, angles.y, z});
  }
};

/// What the base object rests on, when it is a thing with a record.
Ref<ComponentContainer> RestsOn(const ComponentContainer& owner) {
  const Ref<GameObject> parent = owner.DepthSorting.IsBase() ? owner.GetObject()->Parent() : nullptr;
  return parent ? parent->GetComponent<ComponentContainer>() : nullptr;
}

/// How high the object stands: a thing afloat on nothing is kept at the water's surface.
float HeightOf(const ComponentContainer& owner) {
  const auto* thing = dynamic_cast<const PlaysetObject*>(&owner);
  if (thing && thing->IsInWater() && !RestsOn(owner)) return thing->GetCurWaterPosY();
  return owner.GetObject()->LocalPosition().y;
}

std::optional<IDcomponent> ParentIdOf(const ComponentContainer& owner) {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  return parent ? std::optional<IDcomponent>(parent->ID()) : std::nullopt;
}

std::optional<IDcomponent> ParentBaseIdOf(const ComponentContainer& owner) {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  const Ref<ComponentContainer> base = parent ? parent->GetBaseObject() : nullptr;
  return base ? std::optional<IDcomponent>(base->ID()) : std::nullopt;
}

}  // namespace

REGISTER_RECORD(SerializableBaseCC, 1);

// The rotation stands twice in the file; files up to version 4 hold the position twice as well. A base object keeps
// what it holds and whether it is on. Every object keeps its depth, unless it is a character away from the open
// scene, and its pose and what it rests on, unless that is something never saved. Loading puts it back on what it
// rested on and in its pose, unless a derived record placed it already; one whose parent is lost stands where it stood
// in the world, on nothing, and a character so goes to the street view.
KEPT_OBJECT_RECORD_FIELDS(
    SerializableBaseCC, SerializableInternalCC, ComponentContainer,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER,
                      "Invalid version {} when reading SerializableDepthSort!"),
    records::OnSave(&_::FileWhereItLives), records::OnLoad(&_::PutOnWhatItRestsOn),
    records::LoadedAs(&_::xLocalPos,
                      [](const _& record, const ComponentContainer& owner) {
                        return record.LostWhatItRestsOn(owner) ? record.PositionAmongLostParents().x : record.xLocalPos;
                      }),
    records::LoadedAs(&_::yLocalPos,
                      [](const _& record, const ComponentContainer& owner) {
                        return record.LostWhatItRestsOn(owner) ? record.PositionAmongLostParents().y : record.yLocalPos;
                      }),
    records::OnLoad(&_::MoveToSidewalkIfLost), records::LoadedAs(&_::parentBaseID, &_::ParentBaseIdUnlessLost),
    records::LoadedAs(&_::parentID, &_::ParentIdUnlessLost), records::OnLoad(&_::LeaveWhatItDoesNotRestOn),
    records::KeptIf(&_::IsItsBase, nullptr, records::SavedFrom<Active>(&_::IsActive, &ObjectOf)),
    records::KeptIf(&_::KeepsItsDepth, nullptr,
                    records::Kept(&_::SerializableDepthSort, &ComponentContainer::DepthSorting)),
    records::Finite(&_::zRot),
    records::KeptIf(&_::IsItsBase, nullptr, records::SavedFrom(&_::Hierarchy, &_::SaveParts)),
    records::KeptIf(&_::KeepsItsPose, &_::PlacesItself,
                    records::Kept<LocalX>(records::Finite(&_::xLocalPos), &ObjectOf)),
    records::KeptIf(&_::KeepsItsPose, &_::PlacesItself,
                    records::Kept<LocalY>(records::Finite(&_::yLocalPos), &HeightOf, &ObjectOf)),
    records::KeptIf(&_::KeepsItsPose, nullptr, records::SavedFrom(&_::parentID, &ParentIdOf)),
    records::KeptIf(&_::KeepsItsPose, nullptr, records::SavedFrom(&_::parentBaseID, &ParentBaseIdOf)),
    records::OnLoad(&_::StandWhereItWas),
    records::KeptIf(&_::KeepsItsPose, &_::TurnsItself, records::Kept<LocalAngle>(records::Finite(&_::zRot), &ObjectOf)),
    records::OnLoad(&_::TakeItsDepth), records::LoadedAs(&_::ParentSetByDerivedClass, false),
    records::Until(kLastVersionWithSecondPosition, records::Finite(&_::xLocalPos)),
    records::Until(kLastVersionWithSecondPosition, records::Finite(&_::yLocalPos)));

void SerializableBaseCC::FileWhereItLives(const ComponentContainer& owner) {
  if (owner.DepthSorting.IsBase()) UpdateSceneAndSideWalkCategory();
}

bool SerializableBaseCC::IsItsBase(const ComponentContainer& owner) const { return owner.DepthSorting.IsBase(); }

bool SerializableBaseCC::KeepsItsDepth(const ComponentContainer& /*owner*/) const {
  return !MyCC.Is<Character>() || CCIsInOpenScene(MyCC);
}

bool SerializableBaseCC::KeepsItsPose(const ComponentContainer& owner) const {
  const Ref<ComponentContainer> parent = RestsOn(owner);
  return !parent || !parent->MySaveState.ignoreSerialize;
}

}  // namespace kivo
