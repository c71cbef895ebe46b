// Which location an item's record is filed in, and whether it travels between them.

#include "characters/character/character.h"
#include "core/items/serializable_item.h"
#include "engine/scene/application.h"
#include "props/rides/elevator/elevator.h"
#include "scenes/records/saved_parts.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Whether the template of the record's object travels by itself, whatever its copy may do for the moment.
bool TemplateTravels(const SerializableSaveState& state) {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(state.GetPrefabPath());
  const Ref<Item> item = original ? original->GetComponent<Item>() : nullptr;
  return item && item->IsTransferableBetweenLocations(false);
}

}  // namespace

// What lives only as a record must keep coming back with it, also while it cannot travel for a moment (a raft afloat
// takes no hand or box); only leaving what carried it ends that.
bool Item::SerializableItem::KeepsTravelling(const Item& item) const {
  return item.IsTransferableBetweenLocations(true) ||
         (IsTransferableBetweenLocations && Application::IsPlaying() && TemplateTravels(serializableSaveState));
}

void Item::SerializableItem::UpdateSceneAndSideWalkCategory() {
  if (HasUpdatedSceneAndSidewalkCategory) return;
  const Ref<Item> item = Live<Item>();
  if (!item) return SerializablePlaysetObject::UpdateSceneAndSideWalkCategory();
  HasUpdatedSceneAndSidewalkCategory = true;
  const Ref<GameObject> object = item->GetObject();
  SaveState& state = item->MySaveState;

  const Ref<Character> holder =
      object->Parent() ? object->Parent()->GetComponentInParent<Character>(Inactive::Include) : nullptr;
  if (holder) {
    // What a character carries goes where the character goes.
    EnsureRecord(holder)->UpdateSceneAndSideWalkCategory();
    SerializableSaveState::FileLiveLike(state, holder->MySaveState);
  } else {
    state.SideWalkCategory = CategoryID::None;
    // What stands in the elevator travels with it to the next floor.
    state.CurrentScene = object->GetComponentInParent<Elevator>(Inactive::Include)
                             ? PlaysetPlugin::GetElevatorSceneNameForCurrentScene()
                             : PlaysetPlugin::CurrentSceneName();
  }
  // Its parts go with it, street category and all.
  UpdateChildrenRecursively(object, state, SerializableSaveState::FileLiveLike);
}

}  // namespace kivo
