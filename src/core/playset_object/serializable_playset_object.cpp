#include "core/playset_object/serializable_playset_object.h"

#include "characters/character/character.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(SerializablePlaysetObject, 10);

namespace {

/// The character that holds the thing; on the street view the last holder stays.
std::optional<IDcomponent> HolderOf(const SerializablePlaysetObject& record, const PlaysetObject& thing) {
  const Ref<GameObject> object = thing.GetObject();
  std::optional<IDcomponent> holder;
  if (object->GetComponentInParent<SideWalkCharacterFloor>(Inactive::Include)) holder = record.HoldingCharacter;
  const Ref<ComponentContainer> parent =
      object->Parent() ? object->Parent()->GetComponent<ComponentContainer>() : nullptr;
  if (parent && !parent->MySaveState.ignoreSerialize) {
    if (const auto character = parent->GetComponentInParent<Character>(Inactive::Include)) holder = character->ID();
  }
  return holder;
}

}  // namespace

// A thing keeps the character that holds it, and the bases attached to it.
KEPT_OBJECT_RECORD_FIELDS(
    SerializablePlaysetObject, SerializableBaseCC, PlaysetObject, records::Kept(&_::Touched, &PlaysetObject::Touched),
    records::SavedAs(&_::HoldingCharacter, &HolderOf), &_::HoldingCharacter,
    records::SavedAs([](_& record) -> auto& { return record.SerializableDepthSort.AttachedBases; },
                     [](const PlaysetObject& thing) {
                       return SerializableDepthSort::AttachedBasesOf(thing.GetObject(), thing.DepthSorting);
                     }),
    records::KeptWhile(&_::serializableDraggable, &PlaysetObject::Drag, &Draggable::Enabled));

void SerializablePlaysetObject::Reset() {
  HoldingCharacter.reset();
  SerializableBaseCC::Reset();
}

}  // namespace kivo
