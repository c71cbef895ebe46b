#include "core/objects/save_state.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SaveState, KivoComponent, ignoreSerialize, CurrentScene, MyID, SideWalkCategory, OwnedByCharacter,
                      SpawnedFrom, CurrentStageSetIndex, SavedRandomFrame, Instantiated, PrefabGUID);

void SaveState::Awake(const Ref<ComponentContainer>& owner) {
  if (!std::exchange(awakened, true)) KivoComponent::Awake(owner);
}

}  // namespace kivo
