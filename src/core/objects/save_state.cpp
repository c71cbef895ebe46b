/*
 * Registers the saved fields of an object and works out, for its serialized record, the path of
 * the template behind it, keeping the result in prefabPath for later calls.
 */
#include "core/objects/save_state.h"

#include "core/assets/prefab_path_lookup.h"
#include "engine/data/register.h"
#include "scenes/records/serializable_save_state.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SaveState, KivoComponent, ignoreSerialize, CurrentScene, MyID, SideWalkCategory, OwnedByCharacter,
                      SpawnedFrom, CurrentStageSetIndex, SavedRandomFrame, Instantiated, PrefabGUID);

// What the record of a save state answers of the template that its object is made from.
std::string SerializableSaveState::GetPrefabPath() const {
  if (IDComponent.SceneID == 0) {
    Log::Error("Trying to get prefabpath before save state has been loaded");
    return "";
  }
  // Only a non-empty path counts as cached, so a failed lookup is repeated on the next call and,
  // for an instantiated object, logged again.
  if (!prefabPath.empty()) return prefabPath;
  const Ref<PrefabPathLookup> lookup = PrefabPathLookup::GetSharedInstance();
  prefabPath = Instantiated ? lookup->GetPathForGUID(PrefabGUID) : lookup->GetPath(IDComponent);
  if (Instantiated && prefabPath.empty())
    Log::Info("could not load prefabpath for {} guid {}", IDComponent, PrefabGUID);
  return prefabPath;
}

std::string SerializableSaveState::ToString() const { return fmt::format("{}:{}", IDComponent, GetPrefabPath()); }

}  // namespace kivo
