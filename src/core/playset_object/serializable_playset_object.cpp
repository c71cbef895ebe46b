#include "core/playset_object/serializable_playset_object.h"

#include "characters/character/character.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(SerializablePlaysetObject, 10);

OBJECT_RECORD_FIELDS(SerializablePlaysetObject, SerializableBaseCC, &_::Touched, &_::HoldingCharacter,
                     &_::serializableDraggable);

void SerializablePlaysetObject::Save() {
  const Ref<PlaysetObject> live = Live<PlaysetObject>();
  const Ref<GameObject> object = live->GetObject();
  Touched = live->Touched;

  // On the street view the last holder stays.
  if (!object->GetComponentInParent<SideWalkCharacterFloor>(Inactive::Include)) HoldingCharacter.reset();
  const Ref<ComponentContainer> parent =
      object->Parent() ? object->Parent()->GetComponent<ComponentContainer>() : nullptr;
  if (parent && !parent->MySaveState.ignoreSerialize) {
    if (const auto holder = parent->GetComponentInParent<Character>(Inactive::Include)) HoldingCharacter = holder->ID();
  }

  SerializableDepthSort.SaveAttachedBases(object, live->DepthSorting);
  if (live->Drag.Enabled) serializableDraggable.Save(live->Drag, object);
  SerializableBaseCC::Save();
}

void SerializablePlaysetObject::Load() {
  const Ref<PlaysetObject> live = Live<PlaysetObject>();
  if (!live) Raise("The record of {} is that of a movable object, which its object is not", ID());
  live->Touched = Touched;
  if (live->Drag.Enabled) serializableDraggable.Load(live->Drag);
  SerializableBaseCC::Load();
}

void SerializablePlaysetObject::Reset() {
  HoldingCharacter.reset();
  SerializableBaseCC::Reset();
}

}  // namespace kivo
