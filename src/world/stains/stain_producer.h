#pragma once

#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"

namespace kivo {

class Item;
class PlaysetObject;
class StainMaker;

/// Makes its item leave a stain where it lands, if the place takes stains.
class StainProducer : public KivoComponent {
 public:
  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerEnable() override;

  void CreateStain(Ref<PlaysetObject> playsetObject, Ref<StainMaker> stainMaker, float delay);

 private:
  Routine CreateStainWithDelay(Ref<StainMaker> stainMaker, float delay);

  Ref<Item> owner;
};

}  // namespace kivo
