#include "frontend/onboarding/onboarding.h"

#include "engine/data/register.h"
#include "engine/storage/settings.h"
#include "online/gifts/gift_save_state.h"
#include "online/gifts/gift_serialization_manager.h"

namespace kivo {

REGISTER_COMPONENT(OpenPlayOnboardingBehaviour, Behaviour, homeButton, sidewalkButton, tvSet, firstCharacterId,
                   secondCharacterId, firstItemId, secondItemId, firstParticles, secondParticles);
REGISTER_COMPONENT(RecordButtonOnboardingBehaviour, Behaviour, _recordButton);

void Onboarding::SetEnabled(bool enabled) { Settings::SetInt(kEnabledKey, enabled ? 1 : 0); }

bool Onboarding::ShouldShowGiftTooltip() {
  return GiftSerializationManager::SaveData().Gifts.Count() < kGiftTooltipGiftLimit;
}

void OpenPlayOnboardingBehaviour::Awake() {
  isPlaying = false;
  isBlockingInput = false;
  GetObject()->SetActive(false);
}

void RecordButtonOnboardingBehaviour::Awake() {
  // Only a first-time flow would look at the launch counts; without one the button stays as the scene has it.
  if (!Onboarding::ShouldPlayFTUE()) return;
}

void RecordButtonOnboardingBehaviour::OnDestroy() {
  if (routine) StopRoutine(*routine);
}

}  // namespace kivo
