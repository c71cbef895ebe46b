/*
 * Ends objects in two stages, so that references never read freed memory. DestroyLater notes a due
 * time and DestroyDue carries it out; DestroyObjects and DestroyComponent disable, call back and
 * unlink, and Bury moves the memory from `living` to `destroyed`. There it stays until
 * FreeDestroyed finds it unneeded. The `destroying_` flag keeps an object from being told of its
 * end twice, even when a callback asks for its destruction again.
 */
#include <unordered_map>

#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

struct Sentence {
  Ref<Object> object;
  double due;
};

[[clang::no_destroy]] std::unordered_map<const Object*, std::unique_ptr<Object>> living;
[[clang::no_destroy]] List<std::unique_ptr<Object>> destroyed;
[[clang::no_destroy]] List<Sentence> sentences;

}  // namespace

void Lifecycle::Own(std::unique_ptr<Object> object) {
  const Object* key = object.get();
  living.emplace(key, std::move(object));
}

void Lifecycle::DestroyLater(const Ref<Object>& object, float delay) {
  sentences.Add({object, Time::PreciseNow() + delay});
}

// The walk goes by index and passes on a copy of the reference, because callbacks may add
// sentences and so move the list. One added with delay 0 is already due and is carried out in this
// same walk.
void Lifecycle::DestroyDue() {
  for (int i = 0; i < sentences.Count(); ++i) {
    if (sentences[i].due <= Time::PreciseNow()) DestroyImmediate(Ref<Object>(sentences[i].object));
  }
  sentences.RemoveIf([](const Sentence& sentence) { return !sentence.object; });
}

// Parents come before their children. The walk goes on below objects that are already marked,
// which is how a repeated call finds children added since the last one.
void Lifecycle::CollectForDestruction(GameObject& object, List<Ref<GameObject>>& doomed) {
  if (!std::exchange(object.destroying_, true)) doomed.Add(&object);
  for (const Ref<GameObject>& child : object.children_) CollectForDestruction(*child, doomed);
}

void Lifecycle::DestroyObjects(const List<Ref<GameObject>>& objects) {
  List<Ref<GameObject>> doomed;
  const auto collect = [&] {
    const int before = doomed.Count();
    for (const Ref<GameObject>& object : objects) {
      if (object) CollectForDestruction(*object, doomed);
    }
    return doomed.Count() > before;
  };

  // All are disabled, then all hear of their end, and only then does any of them test as none.
  // Those callbacks may put more objects below the doomed ones.
  for (int told = 0; collect();) {
    RefreshActive(objects);
    for (; told < doomed.Count(); ++told) {
      // Walks a copy, since callbacks may add or remove components.
      for (Component* component : List<Component*>(doomed[told]->components_)) {
        if (std::exchange(component->destroying_, true)) continue;
        Refresh(*component);
        if (component->woke_) Guarded([&] { component->RunCallback(Component::Callback::Destroy); });
        component->Subscribed.EndForGood();
        component->OnSuspended(true);
      }
    }
  }

  for (const Ref<GameObject>& object : doomed) {
    if (!object->parent_ || object->parent_->IsAlive()) object->Siblings().Remove(object);
    for (const Ref<GameObject>& child : std::exchange(object->children_, {})) child->parent_ = nullptr;
    object->parent_ = nullptr;
    object->render_listeners_stale_ = true;
    for (Component* component : std::exchange(object->components_, {})) Bury(*component);
    Bury(*object);
  }
}

void Lifecycle::DestroyComponent(Component& component) {
  if (std::exchange(component.destroying_, true)) return;
  Refresh(component);
  if (component.woke_) Guarded([&] { component.RunCallback(Component::Callback::Destroy); });
  component.Subscribed.EndForGood();
  component.OnSuspended(true);
  // The callback may have destroyed the whole object, which buries this component too; burying it
  // again would extract nothing from `living`.
  if (!component.IsAlive()) return;
  component.object_->components_.Remove(&component);
  component.object_->ComponentsChanged();
  Bury(component);
}

// The object must still be in `living`, so this can run only once for each.
void Lifecycle::Bury(Object& object) {
  object.MarkDestroyed();
  destroyed.Add(std::move(living.extract(&object).mapped()));
}

// The list is detached first, so that survivors can be added back during the walk; the rest are
// freed with the detached list. Pins, which routines hold, keep an object even when
// `even_if_referred_to` is set.
void Lifecycle::FreeDestroyed(bool even_if_referred_to) {
  for (std::unique_ptr<Object>& object : std::exchange(destroyed, {})) {
    const Life& life = object->GetLife();
    if (life.pins > 0 || (life.references > 1 && !even_if_referred_to)) destroyed.Add(std::move(object));
  }
}

}  // namespace kivo
