#pragma once

#include "engine/data/resources.h"

namespace kivo::ScriptableObjectUtils {

/// Raises when there is no such asset.
template <class T>
Ref<T> GetScriptableObjectFromResourcePath(std::string_view resourcePath) {
  const Ref<T> asset = Resources::Load<T>(resourcePath);
  if (!asset) Raise("Failed to load scriptable object at path {}", resourcePath);
  return asset;
}

/// Source files are not within the game's reach.
template <class T>
Ref<T> GetScriptableObjectFromPath(std::string_view /*path*/) {
  Log::Error("GetScriptableObjectFromPath can only be used in editor");
  return nullptr;
}

}  // namespace kivo::ScriptableObjectUtils
