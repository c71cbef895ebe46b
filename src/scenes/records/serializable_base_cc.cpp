#include "scenes/records/serializable_base_cc.h"

#include <tuple>

#include "core/objects/component_container.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr int kLastVersionWithSecondPosition = 4;

GameObject& ObjectOf(const ComponentContainer& owner) { return *owner.GetObject(); }

/// Whether the object is on.
struct Active {
  static bool ToRecord(const GameObject& object) { return object.ActiveSelf(); }
};

/// One axis of the object's pose, kept relative to what holds it; a height worked out elsewhere is stored as it is.
template <Vector3 (GameObject::*get)() const, void (GameObject::*set)(Vector3), float Vector3::* axis>
struct PoseAxis {
  static float ToRecord(const GameObject& object) { return (object.*get)().*axis; }
  static float ToRecord(float stored) { return stored; }
  static void Into(GameObject& object, float value) {
    Vector3 pose = (object.*get)();
    pose.*axis = value;
    (object.*set)(pose);
  }
};
using LocalX = PoseAxis<&GameObject::LocalPosition, &GameObject::SetLocalPosition, &Vector3::x>;
using LocalY = PoseAxis<&GameObject::LocalPosition, &GameObject::SetLocalPosition, &Vector3::y>;
using LocalAngle = PoseAxis<&GameObject::LocalEulerAngles, &GameObject::SetLocalEulerAngles, &Vector3::z>;

}  // namespace

[[maybe_unused]] static const bool kRegistered = RecordType::Register<SerializableBaseCC>({1});

// A base object keeps what it holds and whether it is on. Every object keeps its depth, unless it is a character away
// from the open scene, and its pose and what it rests on, unless that is something never saved. Loading stands it
// where it was, unless a derived record placed it already; one whose parent is lost stands where it stood in the
// world, on nothing. The rotation stands twice; the second is the one kept.
constexpr auto SerializableBaseCC::VersionCommon() {
  using _ = SerializableBaseCC;
  return std::tuple{
      records::KeptIf(&_::IsItsBase, nullptr, records::SavedFrom<Active>(&_::IsActive, &ObjectOf)),
      records::KeptIf(&_::KeepsItsDepth, nullptr,
                      records::Kept(&_::SerializableDepthSort, &ComponentContainer::DepthSorting)),
      records::Finite(&_::zRot),
      records::KeptIf(&_::IsItsBase, nullptr, records::SavedFrom(&_::Hierarchy, &_::SaveParts)),
      records::KeptIf(&_::KeepsItsPose, &_::PlacesItself,
                      records::Kept<LocalX>(records::Finite(&_::xLocalPos), &ObjectOf)),
      records::KeptIf(&_::KeepsItsPose, &_::PlacesItself,
                      records::Kept<LocalY>(records::Finite(&_::yLocalPos), &_::HeightOf, &ObjectOf)),
      records::KeptIf(&_::KeepsItsPose, nullptr, records::SavedFrom(&_::parentID, &_::ParentIdOf)),
      records::KeptIf(&_::KeepsItsPose, nullptr, records::SavedFrom(&_::parentBaseID, &_::ParentBaseIdOf)),
      records::OnLoad(&_::StandWhereItWas),
      records::KeptIf(&_::KeepsItsPose, &_::TurnsItself,
                      records::Kept<LocalAngle>(records::Finite(&_::zRot), &ObjectOf))};
}

void SerializableBaseCC::ReadVersionCommon(SaveDataReader& reader) { records::ReadAll(reader, *this, VersionCommon()); }

// Files up to version 4 hold the position a second time after the common part, which replaces the first. Loading puts
// the object back on what it rested on, unless a derived record placed it already; a character whose parent is lost
// goes to the street view. A copy keeps whether a derived record placed the object.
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
    records::ReadBy<&_::ReadVersionCommon>(VersionCommon()), records::OnLoad(&_::TakeItsDepth),
    records::LoadedAs(&_::ParentSetByDerivedClass, false), records::Cloned(&_::ParentSetByDerivedClass),
    records::Until(kLastVersionWithSecondPosition, records::Finite(&_::xLocalPos)),
    records::Until(kLastVersionWithSecondPosition, records::Finite(&_::yLocalPos)));

}  // namespace kivo
