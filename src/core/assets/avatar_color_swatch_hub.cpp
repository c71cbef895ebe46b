/*
 * Loads the swatch hub from its resource path on first use, keeps it in a static reference, and
 * finds swatches by number.
 */
#include "core/assets/avatar_color_swatch_hub.h"

#include "core/assets/scriptable_object_utils.h"
#include "creator/avatars/avatar_color_swatch.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(AvatarColorSwatchHub, BaseHub, items);

Ref<AvatarColorSwatchHub> AvatarColorSwatchHub::GetSharedInstance() {
  if (!instance)
    instance = ScriptableObjectUtils::GetScriptableObjectFromResourcePath<AvatarColorSwatchHub>(RESOURCE_PATH);
  return instance;
}

// Searches in list order, so the first of several equal IDs wins; null when none matches.
Ref<AvatarColorSwatch> AvatarColorSwatchHub::FindByID(int id) const {
  const auto found = std::ranges::find(items, id, &AvatarColorSwatch::ID);
  return found == items.end() ? nullptr : *found;
}

}  // namespace kivo
