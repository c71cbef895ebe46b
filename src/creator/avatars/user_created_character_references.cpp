/*
 * Fetches the list of slot characters from its resource path on first use and keeps it, fetching
 * again only when the kept reference is empty.
 */
#include "creator/avatars/user_created_character_references.h"

#include "core/assets/scriptable_object_utils.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(UserCreatedCharacterReferences, Asset, References);

Ref<UserCreatedCharacterReferences> UserCreatedCharacterReferences::GetSharedInstance() {
  if (!instance) {
    instance =
        ScriptableObjectUtils::GetScriptableObjectFromResourcePath<UserCreatedCharacterReferences>(RESOURCE_PATH);
  }
  return instance;
}

}  // namespace kivo
