#include "core/playset_object/serializable_playset_object.h"

#include "characters/character/character.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(SerializablePlaysetObject, 10);

KEPT_OBJECT_RECORD_FIELDS(SerializablePlaysetObject, SerializableBaseCC, PlaysetObject,
                          records::Kept(&_::Touched, &PlaysetObject::Touched), records::OnSave(&_::NoteHolder),
                          &_::HoldingCharacter,
                          records::KeptWhile(&_::serializableDraggable, &PlaysetObject::Drag, &Draggable::Enabled));

void SerializablePlaysetObject::NoteHolder(PlaysetObject& thing) {
  const Ref<GameObject> object = thing.GetObject();
  // On the street view the last holder stays.
  if (!object->GetComponentInParent<SideWalkCharacterFloor>(Inactive::Include)) HoldingCharacter.reset();
  const Ref<ComponentContainer> parent =
      object->Parent() ? object->Parent()->GetComponent<ComponentContainer>() : nullptr;
  if (parent && !parent->MySaveState.ignoreSerialize) {
    if (const auto holder = parent->GetComponentInParent<Character>(Inactive::Include)) HoldingCharacter = holder->ID();
  }
  SerializableDepthSort.SaveAttachedBases(object, thing.DepthSorting);
}

void SerializablePlaysetObject::Reset() {
  HoldingCharacter.reset();
  SerializableBaseCC::Reset();
}

}  // namespace kivo
