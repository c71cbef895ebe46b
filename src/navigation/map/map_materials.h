#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/base/ref.h"

namespace kivo {

class Material;

/// One of the map's skewing materials from the resources; logs when it is missing.
Ref<Material> LoadMapMaterial(const char* path);

/// A copy of the template named after it and its keywords, with those keywords on; the template itself without any.
Ref<Material> MapMaterialVariant(const Ref<Material>& source, std::initializer_list<std::string_view> keywords);

}  // namespace kivo
