#pragma once

#include "creator/avatars/avatar_feature_set.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"

namespace kivo {

/// Keeps the characters that the player made, in memory and in the avatar file. The file is its record: its version,
/// then a count and the characters, in the order they were first made.
class AvatarSerializationManager {
 public:
  Event<const IDcomponent&> OnAvatarSaved;
  Event<const IDcomponent&> OnAvatarRemoved;

  /// Loads the file on first use.
  static AvatarSerializationManager& GetSharedInstance();

  void Load();
  void Save();

  std::optional<AvatarFeatureSet> GetSaveDataForCharacterID(const IDcomponent& id) const;
  bool HasSaveDataForCharacter(const IDcomponent& id) const { return avatarSaveDatas.Contains(id); }
  /// With a reset, the next save replaces the character's copy in the world, and what was made for its old look.
  void SaveAvatarData(const AvatarFeatureSet& avatarFeatureSet, bool resetInstantiatedAvatar);
  void ClearAvatarData(IDcomponent id);
  void ResetInstantiatedObjects(const IDcomponent& id);
  void FlushAvatarResets();
  void ResetAllCurrentOverrides();

  DECLARE_BINARY_RECORD();

 private:
  OrderedMap<IDcomponent, AvatarFeatureSet> avatarSaveDatas;
  List<IDcomponent> avatarsToReset;
  List<IDcomponent> idsToDelete;
  /// An unreadable file that could not be moved aside either.
  bool mustKeepFile = false;
};

}  // namespace kivo
