#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Makes things during play that the world then remembers.
class ZellExtensions {
 public:
  /// Gives the object and its parts new ids and fresh records.
  static Ref<GameObject> SetNewUniqueID(const Ref<GameObject>& obj, const std::string& prefabGUID);

  static Ref<GameObject> SpawnUnique(const Ref<GameObject>& original, const std::string& prefabGUID);
  /// The position's z is ignored: the copy starts in front of everything.
  static Ref<GameObject> SpawnUnique(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                     const std::string& prefabGUID);
  template <class T>
    requires std::is_base_of_v<Component, T>
  static Ref<T> SpawnUnique(const Ref<T>& original, const std::string& prefabGUID) {
    return SpawnUnique(original->GetObject(), prefabGUID)->template GetComponent<T>();
  }

  /// Copies the looks, and nothing else, of the active objects below `copying` to below `transform`.
  static void MakeVisualCopy(const Ref<GameObject>& transform, const Ref<GameObject>& copying, bool copyMesh);
  static void CopyToClipboard(const std::string& s);
};

}  // namespace kivo
