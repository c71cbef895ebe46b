#pragma once

#include <string>

#include "core/identity/id_component.h"
#include "engine/base/ref.h"
#include "navigation/sidewalk/category_id.h"
#include "scenes/records/record_fwd.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

class ComponentContainer;
class SaveState;

/// The end of every record: which object it is, and where in the world it lives. Saving stores what the container's
/// save state holds, and in the bake whether a character holds it.
class SerializableSaveState : public ISaveDataWriteable {
 public:
  DECLARE_KEPT_RECORD_IN(SerializableSaveState, SaveState, ComponentContainer);
  /// A record of a file up to version 12, whose street categories were numbered the old way: an unknown one is logged
  /// and kept as it stands.
  static SerializableSaveState Read0(SaveDataReader& reader);
  /// A record of a file of version 13 or later.
  static SerializableSaveState Read11(SaveDataReader& reader);
  /// Whether a character owns the object: one on its engine object or above it, unless its base object is itself a
  /// character.
  static bool IsOwnedByCharacter(const ComponentContainer& container);

  /// Takes who the live object is: its id, and the template that a thing made during play comes from.
  void TakeIdentity(const SaveState& state);
  /// Files the record in a scene's state and a street category.
  void FileIn(const std::string& scene, CategoryID category);
  /// Files the record where another lives.
  void FileLike(const SerializableSaveState& other);
  /// Files the live object where the record lives.
  void FileLive(SaveState& state) const;
  /// Files a live object where another lives: a thing where the character who carries it, a part where its thing.
  static void FileLiveLike(SaveState& state, const SaveState& other);
  /// Files a live object in the scene where another lives, keeping its street category: what a character wears, a
  /// part where its base object.
  static void FileLiveInSceneOf(SaveState& state, const SaveState& other);

  /// The template that the object is made from; empty when it has none.
  std::string GetPrefabPath() const;
  std::string ToString() const;

  IDcomponent IDComponent;
  std::string CurrentScene;
  std::string PrefabGUID;
  CategoryID SideWalkCategory = CategoryID::None;
  bool Instantiated = false;
  bool OwnedByCharacter = false;

 private:
  mutable std::string prefabPath;
};

}  // namespace kivo
