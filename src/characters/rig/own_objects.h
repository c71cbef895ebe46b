#pragma once

#include "engine/scene/game_object.h"

namespace kivo {

/// The objects that a body or a garment is built from: depth-first, the root first, inactive ones too. What it wears
/// or carries is left out.
List<Ref<GameObject>> OwnObjectsOf(const Ref<GameObject>& root);

/// The first T on those objects.
template <class T>
Ref<T> OwnPart(const Ref<GameObject>& root) {
  for (const auto& object : OwnObjectsOf(root)) {
    if (const auto part = object->GetComponent<T>()) return part;
  }
  return nullptr;
}

}  // namespace kivo
