#pragma once

#include <unordered_map>

#include "engine/data/class_info.h"
#include "engine/scene/component.h"

namespace kivo {

/// One run of Instantiate: copies a tree and points the references within it at the copies.
class Cloner {
 public:
  /// The copy is dormant until Wake, so that it can be placed first.
  static Ref<GameObject> Clone(const Ref<GameObject>& original, const Ref<GameObject>& parent);
  static void Wake(const Ref<GameObject>& copy);

  void CopyFields(const std::type_info& type, void* to, const void* from);
  /// The copy of what a reference points at, or null when that lies outside the tree.
  Tracked* Counterpart(Life* life) const;

 private:
  Ref<GameObject> CopyTree(const GameObject& original, const Ref<GameObject>& parent);

  std::unordered_map<const Tracked*, Tracked*> copies_;
  List<std::pair<const Component*, Component*>> components_;
  Component* current_ = nullptr;
};

}  // namespace kivo
