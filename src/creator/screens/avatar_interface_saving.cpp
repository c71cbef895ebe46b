/*
 * Hands the edited character to the avatar store, has the store save, and removes characters from
 * it. SaveChanges is the full path: first the open edit, then the store, then on request the two
 * scenes.
 */
#include "analytics/creator/creator_tools_event_tracker.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/screens/avatar_interface_manager.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

void AvatarInterfaceManager::SaveCustomizationChanges() {
  if (interfaceState != InterfaceState::Customization || !isFeatureSetChanged) return;
  SaveToCharacterSlot(frontFeatureSet->Value.CharacterID);
}

void AvatarInterfaceManager::SaveToCharacterSlot(const IDcomponent& /*characterID*/) {
  // The front set knows whose it is.
  AvatarFeatureSet& front = frontFeatureSet->Value;
  // Works on the front set itself, not on a copy, and comes before the store is given the set.
  front.ResetInstantiatedIDs();
  AvatarSerializationManager::GetSharedInstance().SaveAvatarData(front, true);
  if (const Ref<CreatorToolsEventTracker> tracker = CreatorToolsEventTracker::Instance()) {
    tracker->TrackSaveCharacterEvent(front);
  }
}

void AvatarInterfaceManager::SaveChanges(bool pauseSaving) {
  SaveCustomizationChanges();
  AvatarSerializationManager::GetSharedInstance().Save();
  // The scenes are written only after the store has saved, since that changes what they hold; a
  // scene that is not there is skipped.
  if (!pauseSaving) return;
  // The avatar file's clean-up changed the things kept in the cache and the characters on the street.
  if (PlaysetScene* cache = PlaysetScene::CacheScene()) ZellSerialization::WriteScene(cache);
  if (PlaysetScene* sidewalk = PlaysetScene::SidewalkScene()) ZellSerialization::WriteScene(sidewalk);
}

// An id without saved data ends here, so no delete event is tracked for it.
void AvatarInterfaceManager::DeleteAvatar(const IDcomponent& characterID) {
  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  if (!avatars.HasSaveDataForCharacter(characterID)) return;
  avatars.ClearAvatarData(characterID);
  if (const Ref<CreatorToolsEventTracker> tracker = CreatorToolsEventTracker::Instance()) {
    tracker->TrackDeleteCharacterEvent(characterID);
  }
}

}  // namespace kivo
