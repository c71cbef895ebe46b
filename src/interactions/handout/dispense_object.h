#pragma once

#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Dispenser;
class Item;

/// Links an item to the dispenser that it came from.
class DispenseObject : public KivoComponent {
 public:
  struct SerializableDispenseObject {
    bool dispenseNewOnFirstTouch = false;
    bool touchedOnce = false;

    DECLARE_KEPT_RECORD(SerializableDispenseObject, DispenseObject);
  };

  Ref<Dispenser> DispensedFrom;
  bool DispenseNewOnFirstTouch = true;
  bool touchedOnce = false;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// Wakes the item up and has the next one presented.
  void OnFirstTouch();
  /// Gives the item back to its dispenser; its owner runs it only in play.
  void OnOwnerDestroy() override;

 private:
  Ref<Item> owner;
};

using SerializableDispenseObject = DispenseObject::SerializableDispenseObject;

}  // namespace kivo
