#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// The one open scene, and the change to another at the end of a frame.
class Scenes {
 public:
  /// Makes a scene's root objects, dormant. The data layer supplies the one that reads the package.
  using Builder = std::function<void()>;

  /// Lists a scene under a path such as "Locations/Home", whose last piece is its title. Index 0 boots.
  static void AddToBuildList(std::string path, Builder builder);
  static List<std::string> BuildList();
  /// By title or path; -1 when there is none.
  static int IndexOf(std::string_view name);

  /// Changes scene at the end of the frame; the last request wins. An unknown scene is logged.
  static void Load(std::string_view name);
  static void Load(int index);
  static bool IsLoadPending();
  /// The change itself, for callers outside a frame: old objects go, OnUnloaded, the new ones wake, OnLoaded.
  static void LoadPendingNow();

  static const std::string& ActiveTitle();
  static const std::string& ActivePath();
  static int ActiveIndex();
  /// Those that persist across scenes too.
  static const List<Ref<GameObject>>& Roots();

  /// With the scene's title. A load may be asked for from inside.
  static inline Event<const std::string&> OnUnloaded;
  static inline Event<const std::string&> OnLoaded;

 private:
  friend class Application;

  static void DestroyRoots(bool even_persistent);
};

/// Every T on an active object, or on any, in the order of the hierarchy.
template <class T>
List<Ref<T>> FindAllInScene(Inactive inactive = Inactive::Skip) {
  List<Ref<T>> found;
  for (const Ref<GameObject>& root : Scenes::Roots()) {
    if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
    root->ForEachInChildren<T>([&](T& match) { found.Add(&match); }, inactive);
  }
  return found;
}

template <class T>
Ref<T> FindInScene(Inactive inactive = Inactive::Skip) {
  for (const Ref<GameObject>& root : Scenes::Roots()) {
    if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
    if (Ref<T> found = root->GetComponentInChildren<T>(inactive)) return found;
  }
  return nullptr;
}

}  // namespace kivo
