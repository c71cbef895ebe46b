/*
 * Links a movable thing to its saved record through a list of fields: whether it was touched, who
 * holds it, which bases are attached to it, and its drag state for as long as dragging is enabled.
 */
#include "core/playset_object/serializable_playset_object.h"

#include "core/playset_object/playset_object.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(PlaysetObject, SerializablePlaysetObject, 10);

// A thing keeps the character that holds it, and the bases attached to it.
KEPT_OBJECT_RECORD_FIELDS(SerializablePlaysetObject, SerializableBaseCC, PlaysetObject,
                          records::Kept(&_::Touched, &PlaysetObject::Touched),
                          records::SavedAs(&_::HoldingCharacter, &_::HolderOf), &_::HoldingCharacter,
                          records::SavedBy(&_::SerializableDepthSort,
                                           [](class SerializableDepthSort& depth, const PlaysetObject& thing) {
                                             // The bases are gathered from the live object
                                             // together with its depth sorting, so this field is
                                             // filled by a call instead of a plain copy.
                                             depth.SaveAttachedBases(thing.GetObject(), thing.DepthSorting);
                                           }),
                          records::KeptWhile(&_::serializableDraggable, &PlaysetObject::Drag, &Draggable::Enabled));

void SerializablePlaysetObject::Reset() {
  // The holder belongs to this class and is unknown to the base, so it is cleared here; otherwise
  // a reused record would still name the earlier character.
  HoldingCharacter.reset();
  SerializableBaseCC::Reset();
}

}  // namespace kivo
