#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Owns every game object and component, and makes their callbacks. For the engine's own folders only.
class Lifecycle {
 public:
  /// Called for each component just before its Awake, where the game wakes the parts that a component holds.
  static inline void (*BeforeAwake)(Component&) = nullptr;
  /// Calls OnWillRender on the object's enabled components. False once none of its components answers it, until its
  /// components change.
  static bool NotifyWillRender(GameObject& object, Camera& camera);
  static void NotifyPreRender(GameObject& object, Camera& camera);
  static void NotifyPostRender(GameObject& object, Camera& camera);
  static void RunImmediatePass() { Run(Component::kImmediatePass, &Component::OnImmediatePass); }

  /// Also for the game's own components, one whose Update has nothing to do until it is told otherwise: after its turn
  /// in this walk of Update it is called no more, and `ResumeUpdates` brings it back in the same place among the
  /// others, in this very walk if its turn is still to come. Enabling it again lets it join anew, as always.
  static void PauseUpdates(Component& component);
  static void ResumeUpdates(Component& component);
  /// How many components the walk of Update calls.
  static int UpdatesListed();

 private:
  friend class Application;
  friend class Cloner;
  friend class Component;
  friend class GameObject;
  friend class Loader;
  friend class Scenes;
  friend void Destroy(const Ref<Object>& object, float delay);

  static List<Ref<GameObject>>& Roots();
  static void Own(std::unique_ptr<Object> object);

  /// Brings these subtrees' effective active flags up to date, and then wakes, enables and disables to match.
  static void RefreshActive(const List<Ref<GameObject>>& objects);
  static void CollectChanged(GameObject& object, List<Ref<Component>>& changed);
  /// Wakes, enables or disables one component to match its flags.
  static void Refresh(Component& component);
  static void Enlist(Component& component);

  static void RunStarts();
  static void RunUpdate() { Run(Component::kUpdate, &Component::Update); }
  static void RunLateUpdate() { Run(Component::kLateUpdate, &Component::LateUpdate); }
  static void RunFixedUpdate() { Run(Component::kFixedUpdate, &Component::FixedUpdate); }
  static void Run(Component::Call call, void (Component::*callback)());

  static void AnnouncePause(bool paused);
  static void AnnounceFocus(bool focused);
  static void AnnounceQuit();
  static void Announce(const std::function<void(Component&)>& call);

  static void DestroyLater(const Ref<Object>& object, float delay);
  static void DestroyDue();
  static void DestroyObjects(const List<Ref<GameObject>>& objects);
  static void DestroyComponent(Component& component);
  static void CollectForDestruction(GameObject& object, List<Ref<GameObject>>& doomed);
  static void Bury(Object& object);
  /// Frees destroyed objects that no routine needs: those that nothing refers to, or else all.
  static void FreeDestroyed(bool even_if_referred_to);
};

}  // namespace kivo
