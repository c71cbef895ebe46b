/*
 * Registers an asset that holds shared template references, loads it on first use and keeps it for
 * later calls.
 */
#include "core/assets/shared_prefab_references.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"

namespace kivo {

REGISTER_ASSET(SharedPrefabReferences, Asset, DefaultClothesPrefabReference, DefaultBabyClothesPrefabReference,
               StaticSliceComboPrefabReference);

Ref<SharedPrefabReferences> SharedPrefabReferences::GetSharedInstance() {
  if (!instance) instance = Resources::Load<SharedPrefabReferences>("Data/SharedPrefabReferences");
  // A failed load leaves the instance null, so the next call tries again.
  if (!instance) Log::Warning("missing sharedPrefabReferences");
  return instance;
}

}  // namespace kivo
