// Where a character lives, in a location or on the street view; when its record is spawned; what a save takes of it;
// and the clothes that a repaired save asked for.

#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "characters/spots/clothing_spot.h"
#include "core/assets/shared_prefab_references.h"
#include "core/items/item.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/scene/application.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "props/rides/elevator/elevator.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_extensions.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

bool IsLoadedScene(const std::string& scene) {
  if (scene == PlaysetPlugin::CurrentSceneName() || scene == PlaysetPlugin::SIDE_WALK) return true;
  return ZellSerialization::SceneHasElevator() && scene == PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
}

bool LiesBelowSidewalkFloor(const Character& character) {
  return static_cast<bool>(character.GetComponentInParent<SideWalkCharacterFloor>(Inactive::Include));
}

bool LiesBelowElevator(const Character& character) {
  return static_cast<bool>(character.GetComponentInParent<Elevator>(Inactive::Include));
}

}  // namespace

// ShouldSpawn refuses such a record. SpawnInstance takes the body of a user-created character from
// the age in its avatar data, and here there is no avatar to ask.
bool Character::SerializableCharacter::IsUserCreatedWithoutSaveData() const {
  return IsUserCreated() && !AvatarSerializationManager::GetSharedInstance().HasSaveDataForCharacter(ID());
}

// Sorts the latest first: a stamp of 20 against 10 gives -1, equal stamps give 0. The stamps are
// compared, not subtracted, because a difference of 0.5 turned into an int would read as equal.
int Character::SerializableCharacter::CompareTo(const SerializableCharacter& other) const {
  if (other.InteractedWithTimeStamp < InteractedWithTimeStamp) return -1;
  return other.InteractedWithTimeStamp > InteractedWithTimeStamp ? 1 : 0;
}

bool Character::SerializableCharacter::IsCaptured(const Character& character) const {
  // A parked body keeps the record it had when it left the scene.
  if (!Application::IsPlaying() || !CharacterPool::HasInstance()) return true;
  const Ref<GameObject> parked = CharacterPool::Instance()->CharacterTransform;
  // With no parked root, a character without a parent would compare equal to it and be taken for
  // parked, so the null case is answered first.
  return !parked || character.GetObject()->Parent() != parked;
}

// Runs on load and branches on ParentSetByDerivedClass, which the record's field list fills from
// BelongsOnSidewalk. The character ends up either with the street view's characters or among those
// available for replacement.
void Character::SerializableCharacter::TakeItsPlace(Character& character) const {
  const Ref<Character> live = Live<Character>();
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  world->AddToLoadedCharacters(live);
  // The street view's floor holds it; that is its place, not the one its record names.
  if (ParentSetByDerivedClass) {
    if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) {
      character.GetObject()->SetParent(floor->GetObject());
      floor->AddCharacterFillPosition(live, false);
    }
    world->AddToLoadedSidewalkCharacters(live);
  } else {
    CharacterPool::CharactersAvailableForReplace.AddOnce(live);
  }
}

// Does nothing unless the repair asked for clothes and the spot takes them. The field list sets
// the request back to false after this step, so one request puts on one garment.
void Character::SerializableCharacter::PutOnDefaultClothes(Character& character) const {
  const Ref<ClothingSpot> spot = character.MyClothingSpot;
  if (ShouldSpawnDefaultClothes && spot && spot->CanRecieveClothes) {
    // A shipped character is drawn in clothes of her own, so she gets those back rather than anyone's.
    if (const Ref<Item> garment = character.SpawnClothes(character.OwnOrDefaultClothes())) {
      garment->ClothingComponent.IsWorn = true;
      garment->DepthSorting.AttachToParentDepthSorter(spot->GetObject(), false, -1);
      garment->MySaveState.ignoreSerialize = true;
    } else {
      Log::Warning("{} has no default clothes to put on", character.Name());
    }
  }
}

// The order decides. The elevator's scene is ruled out first, then a baby whose holder is in play,
// whatever scene its record names. After that, a record naming a location other than the current
// one counts as the street view too, not just one that names the sidewalk.
bool Character::SerializableCharacter::BelongsOnSidewalk(const Character& character) const {
  const std::string& scene = serializableSaveState.CurrentScene;
  const bool inElevator =
      ZellSerialization::SceneHasElevator() && scene == PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
  if (inElevator) return false;
  if (character.IsBaby() && GetParentID()) {
    // A baby in a character's hands stays with that character.
    const Ref<ZellSerialization> world = ZellSerialization::Instance();
    // The holder may be in the location, or with the baby on the street view.
    for (const ZellSerialization::ContainerMap* inPlay :
         {&world->ComponentContainersInPlay, &world->ComponentContainersInPlayInSidewalk}) {
      // An entry may be present and still hold a null container, so both are checked. A baby whose
      // parent is in neither map falls through to the scene test.
      if (const Ref<ComponentContainer>* parent = inPlay->Find(*GetParentID())) {
        if (*parent && (*parent)->GetComponentInParent<Character>(Inactive::Include)) return false;
      }
    }
  }
  return scene != PlaysetPlugin::CurrentSceneName();
}

bool Character::SerializableCharacter::ShouldSpawn() {
  if (CharacterPool::HasInstance()) {
    for (const auto& replaced : CharacterPool::Instance()->ReplacedSICCs) {
      if (replaced.get() == this) return false;
    }
  }
  if (IsUserCreatedWithoutSaveData()) return false;
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  // A held character goes with its holder: its own scene and sidewalk slot are not looked at.
  if (HoldingCharacter) return world->ComponentContainersInPlay.Contains(*HoldingCharacter);
  const std::string& scene = serializableSaveState.CurrentScene;
  if (scene == PlaysetPlugin::CurrentSceneName()) return true;
  if (ZellSerialization::SceneHasElevator() && scene == PlaysetPlugin::GetElevatorSceneNameForCurrentScene()) {
    return true;
  }
  // The first slot is clamped and the last is not. ChunkIndex 10 with a chunk of 5 covers slots 10
  // to 14; ChunkIndex -2 covers 0 to 2, since -2 + 5 - 1 = 2.
  const int first = Max(0, world->ChunkIndex);
  const int last = world->ChunkIndex + ZellSerialization::GetChunkSize() - 1;
  return SidewalkIndex >= first && SidewalkIndex <= last;
}

Ref<GameObject> Character::SerializableCharacter::SpawnInstance() {
  std::string path = serializableSaveState.GetPrefabPath();
  if (IsUserCreated()) {
    if (const auto avatar = AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(ID())) {
      // The age in the avatar data overrides the saved prefab path, which stands if there is no
      // avatar.
      path = CharacterPool::GetPrefabPathForAge(avatar->Age);
    }
  }
  if (path.empty()) Raise("prefabpath is null for {}", ID());
  const Ref<GameObject> body = CharacterPool::Instance()->GetCharacter(path);
  if (const Ref<Character> character = body ? body->GetComponent<Character>() : nullptr) {
    character->StartCountedCoroutine(character->TryStartInWater());
  }
  return body;
}

void Character::SerializableCharacter::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  const Ref<Character> character = Live<Character>();
  if (!character) return SerializablePlaysetObject::UpdateSceneAndSideWalkCategory();
  // Set before the holder and the children are visited, so a call that comes back to this record
  // returns at once.
  HasUpdatedSceneAndSidewalkCategory = true;
  SaveState& state = character->MySaveState;
  const Ref<GameObject> parent = character->GetObject()->Parent();
  // The search starts at the parent, so the baby cannot be found as its own holder.
  const Ref<Character> holder =
      character->IsBaby() && parent ? parent->GetComponentInParent<Character>(Inactive::Include) : nullptr;
  const bool belowFloor = LiesBelowSidewalkFloor(*character);
  const bool belowElevator = LiesBelowElevator(*character);

  if (character->HasBeenReplaced) {
    character->HasBeenReplaced = false;
    FileOnSidewalk(*character);
  } else if (holder) {
    // The holder must be settled first, because the next line files the baby by the holder's
    // state.
    if (holder->MySICC) holder->MySICC->UpdateSceneAndSideWalkCategory();
    SerializableSaveState::FileLiveInSceneOf(state, holder->MySaveState);
  } else if (IsLoadedScene(state.CurrentScene) && belowFloor) {
    FileOnSidewalk(*character);
  } else if (belowElevator) {
    state.CurrentScene = PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
  } else if (!belowFloor) {
    // A character below the floor and outside the elevator, whose state names a scene that is not
    // loaded, matches no branch and keeps that name.
    state.CurrentScene = PlaysetPlugin::CurrentSceneName();
  }
  // What it wears and holds lives where it does; things with records of their own decide for themselves.
  UpdateChildrenRecursively(character->GetObject(), state);
}

void Character::SerializableCharacter::FileOnSidewalk(Character& character) {
  // A character already filed there keeps its parent IDs; they are cleared on the move.
  if (character.MySaveState.CurrentScene == PlaysetPlugin::SIDE_WALK) return;
  NullifyParentIDs();
  character.MySaveState.CurrentScene = PlaysetPlugin::SIDE_WALK;
}

}  // namespace kivo
