/*
 * Rubs at the listed stains and muddy pets within its detection area each time its item moves.
 */
#include "world/stains/stain_remover.h"

#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"
#include "world/stains/dirt_component.h"
#include "world/stains/stain_receiver.h"

namespace kivo {

REGISTER_SUBCOMPONENT(StainRemover, KivoComponent, DetectionArea);

namespace {

constexpr float kMudPerScrub = 0.01f;

}  // namespace

void StainRemover::Awake(const Ref<ComponentContainer>& owner) {
  if (!Enabled) return;
  // This only logs; OnOwnerMove checks the area again and does nothing without it.
  if (!DetectionArea) Log::Error("Stain removers need a detection area");
  KivoComponent::Awake(owner);
}

void StainRemover::OnOwnerMove() {
  if (!Enabled || !DetectionArea) return;
  for (const Ref<StainReceiver>& receiver : StainReceiver::AllStainReceivers) receiver->Scrub(DetectionArea);
  for (const Ref<DirtComponent>& dirt : DirtComponent::AllDirtComponents) {
    // The amount is per move call, not per distance: full mud takes about 100 calls.
    if (dirt->OwnerPet->WorldCollisionDetector.GroundCollisionBox->Touches(DetectionArea)) dirt->Scrub(kMudPerScrub);
  }
}

}  // namespace kivo
