/*
 * Listens for its item's OnStain event and asks the given StainMaker for a stain, at once or after
 * a delay.
 */
#include "world/stains/stain_producer.h"

#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "world/stains/stain_maker.h"

namespace kivo {

REGISTER_SUBCOMPONENT(StainProducer, KivoComponent);

void StainProducer::Awake(const Ref<ComponentContainer>& container) {
  if (!Enabled) return;
  // The owner is null if the container is no item, and OnOwnerEnable then subscribes to nothing.
  owner = container.As<Item>();
  KivoComponent::Awake(container);
}

void StainProducer::OnOwnerEnable() {
  if (Enabled && owner) Subscribed.To(owner->OnStain, this, &StainProducer::CreateStain);
}

void StainProducer::CreateStain(Ref<PlaysetObject> /*playsetObject*/, Ref<StainMaker> stainMaker, float delay) {
  if (!stainMaker || !stainMaker->StainReceiver.Enabled) return;
  if (delay != 0) {
    stainMaker->StartCountedCoroutine(CreateStainWithDelay(stainMaker, delay));
  } else {
    // Passing true for didFall lowers the stain by a further 0.15, which the delayed path does not
    // do.
    stainMaker->CreateStain(owner, true, ResourcePackageGeneral::Instance()->Sfx_Stain);
  }
}

Routine StainProducer::CreateStainWithDelay(Ref<StainMaker> stainMaker, float delay) {
  co_await Seconds(delay);
  stainMaker->CreateStain(owner, false, ResourcePackageGeneral::Instance()->Sfx_Stain);
}

}  // namespace kivo
