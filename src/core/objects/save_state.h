#pragma once

#include "core/identity/id_component.h"
#include "core/objects/kivo_component.h"
#include "navigation/sidewalk/category_id.h"

namespace kivo {

class SerializableSaveState;

/// Who a world object is, and in which place it lives now.
class SaveState : public KivoComponent {
 public:
  using SerializableSaveState = kivo::SerializableSaveState;

  /// Never saved or loaded.
  bool ignoreSerialize = false;
  /// The title of the scene whose state holds the object now.
  std::string CurrentScene;
  IDcomponent MyID;
  CategoryID SideWalkCategory = CategoryID::None;
  bool OwnedByCharacter = false;
  /// Without data unless a spawner made the object.
  IDcomponent SpawnedFrom;
  int CurrentStageSetIndex = 0;
  int SavedRandomFrame = 0;
  /// Made during play, from the template with this identifier.
  bool Instantiated = false;
  std::string PrefabGUID;

  const IDcomponent& GetIDComponent() const { return MyID; }
};

}  // namespace kivo
