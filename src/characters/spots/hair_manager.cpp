/*
 * Finds the scene's haircut lists and turns the names of hair categories into styles.
 */
#include "characters/spots/hair_manager.h"

#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

REGISTER_STRUCT(HairManager::Haircut, CanDye, hairAsset, hairBackAsset, HidesEars);
REGISTER_COMPONENT(HairManager, Behaviour, ShortHaircuts, cityShortHaircutsClamp, LongHaircuts, cityLongHaircutsClamp,
                   CrazyHaircuts, cityCrazyHaircutsClamp, Beards);

namespace {

/// Found once, and kept until it is destroyed with its scene.
Ref<HairManager> instance;

}  // namespace

Ref<HairManager> HairManager::Instance() {
  // Inactive managers count too. While none is found, each call searches again.
  if (!instance) instance = FindInScene<HairManager>(Inactive::Include);
  return instance;
}

// Case does not matter, so "LONG" gives Long. An unknown or empty name is logged as an error and
// gives Short, so the caller still gets a valid style.
HairManager::Style HairManager::GetHairStyle(std::string_view categoryName) {
  const std::string name = ToLower(categoryName);
  if (name == "short") return Style::Short;
  if (name == "long") return Style::Long;
  if (name == "crazy") return Style::Crazy;
  if (name == "beard") return Style::Beard;
  Log::Error("Failed to find Hair category called {}!", categoryName);
  return Style::Short;
}

}  // namespace kivo
