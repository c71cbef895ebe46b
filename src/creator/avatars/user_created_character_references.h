#pragma once

#include "core/identity/id_component.h"
#include "engine/scene/asset.h"

namespace kivo {

/// Who the creator's slots are: one character of the player's own making per slot, in slot order.
class UserCreatedCharacterReferences : public Asset {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/Character/UserCreatedCharacterReferences";

  List<IDcomponent> References;

  /// Loaded once, and again only when the loaded one has gone.
  static Ref<UserCreatedCharacterReferences> GetSharedInstance();

 private:
  static inline Ref<UserCreatedCharacterReferences> instance;
};

}  // namespace kivo
