/*
 * InitPool must run first, as it sets the template and the container that the other methods use.
 * Copies then move between an inactive container and the caller's parent, and the stack lists
 * those that are free.
 */
#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Keeps inactive copies of one template ready, so that none has to be made in the middle of play.
template <class T>
class ObjectPool {
 public:
  void InitPool(const Ref<T>& original, int capacity) {
    template_ = original;
    poolContainerTransform = GameObject::Create(original->Name() + "Pool");
    poolContainerTransform->SetActive(false);
    poolStack.clear();
    // The container is already inactive here, so the copies are not active in the scene while they
    // wait.
    for (int i = 0; i < capacity; ++i) poolStack.Add(Instantiate(template_, poolContainerTransform));
  }

  Ref<T> AcquireObject(const Ref<GameObject>& parent) {
    // An empty pool grows by one; that copy joins the free ones when recycled.
    if (poolStack.empty()) {
      Log::Warning("No more objects in {}! Spawning a new one", poolContainerTransform->Name());
      poolStack.Add(Instantiate(template_, poolContainerTransform));
    }
    const Ref<T> copy = poolStack.back();
    poolStack.pop_back();
    copy->GetObject()->SetParent(parent, Keep::LocalPose);
    return copy;
  }

  // Hand each acquired copy back once, as duplicates are not checked. The template's local pose
  // replaces whatever play left on it.
  void RecycleObject(const Ref<T>& pooled) {
    if (!pooled) return;
    const Ref<GameObject> object = pooled->GetObject();
    const Ref<GameObject> original = template_->GetObject();
    object->SetParent(poolContainerTransform, Keep::LocalPose);
    object->SetLocalPosition(original->LocalPosition());
    object->SetLocalRotation(original->LocalRotation());
    object->SetLocalScale(original->LocalScale());
    poolStack.Add(pooled);
  }

 private:
  Ref<GameObject> poolContainerTransform;
  Ref<T> template_;
  List<Ref<T>> poolStack;
};

}  // namespace kivo
