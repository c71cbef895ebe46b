/*
 * Loads the map's materials and builds keyword variants on a clone, so that the shared template
 * keeps its own keywords.
 */
#include "navigation/map/map_materials.h"

#include "engine/base/log.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"

namespace kivo {

Ref<Material> LoadMapMaterial(const char* path) {
  Ref<Material> material = Resources::Load<Material>(path);
  if (!material) Log::Error("There is no material '{}' for the globe map", path);
  return material;
}

Ref<Material> MapMaterialVariant(const Ref<Material>& source, std::initializer_list<std::string_view> keywords) {
  // A null source comes back as null, so the result of a failed load can be passed in directly.
  if (!source || keywords.size() == 0) return source;
  Ref<Material> variant = source->Clone();
  std::string name = source->Name();
  for (std::string_view keyword : keywords) {
    variant->EnableKeyword(keyword);
    name += keyword;
  }
  variant->SetName(std::move(name));
  return variant;
}

}  // namespace kivo
