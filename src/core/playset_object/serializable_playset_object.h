#pragma once

#include "core/dragging/draggable.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// What the world remembers of a movable thing.
class SerializablePlaysetObject : public SerializableBaseCC {
 public:
  bool Touched = false;
  /// A thing that a character carries is spawned only together with that character.
  std::optional<IDcomponent> HoldingCharacter;
  Draggable::SerializableDraggable serializableDraggable;

  DECLARE_KEPT_OBJECT_RECORD();
  void Reset() override;
  /// Rests on nothing and is carried by no one.
  void LetGo() {
    NullifyParentIDs();
    HoldingCharacter.reset();
  }

 private:
  /// The character that holds the thing; on the street view the last holder stays.
  std::optional<IDcomponent> HolderOf(const PlaysetObject& thing) const;
};

}  // namespace kivo
