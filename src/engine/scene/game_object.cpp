/*
 * Keeps the tree of scene objects: making them, finding them, moving them between parents, and
 * holding their components. Parents and children are linked both ways, and objects without a
 * parent stand in the list of Lifecycle::Roots, so a change of parent_ has to go with a change of
 * both lists. What is written here is mostly the wish, such as active_self_; Lifecycle then works
 * out active_ and runs the callbacks. Objects and components are therefore linked up completely
 * before they are handed to a refresh, as callbacks run inside it.
 */
#include "engine/scene/game_object.h"

#include "engine/base/machine.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

constexpr int kLayerCount = 32;

// Walks depth-first, parents before children. An inactive object ends its branch, as nothing below
// it can be active. The test returns an object instead of a bool because the match may lie further
// down than the object tested.
template <class Test>
Ref<GameObject> FirstActive(const List<Ref<GameObject>>& objects, const Test& test) {
  for (const Ref<GameObject>& object : objects) {
    if (!object->ActiveInHierarchy()) continue;
    if (Ref<GameObject> found = test(object)) return found;
    if (Ref<GameObject> found = FirstActive(object->Children(), test)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject::~GameObject() = default;

// The object stays inactive, as active_ starts out false and only a refresh by Lifecycle sets it.
Ref<GameObject> GameObject::CreateDormant(std::string name, const Ref<GameObject>& parent, bool is_template) {
  AskLargePagesForHeap();
  std::unique_ptr<GameObject> owned(new GameObject);
  const Ref<GameObject> object = owned.get();
  Lifecycle::Own(std::move(owned));
  object->name_ = std::move(name);
  object->is_template_ = is_template;
  object->parent_ = parent.Get();
  // A template without a parent joins no list, so walks from the scene's roots never meet it.
  // Siblings reads parent_, which must be set by now.
  if (parent || !is_template) object->Siblings().Add(object);
  return object;
}

// A child of a template becomes part of the template, and the refresh then leaves it inactive.
Ref<GameObject> GameObject::Create(std::string name, const Ref<GameObject>& parent) {
  const Ref<GameObject> object = CreateDormant(std::move(name), parent, parent && parent->is_template_);
  Lifecycle::RefreshActive({object});
  return object;
}

Ref<GameObject> GameObject::FindInScene(std::string_view path) {
  const bool from_root = path.starts_with('/');
  if (from_root) path.remove_prefix(1);
  const std::string_view first = path.substr(0, path.find('/'));
  return FirstActive(Lifecycle::Roots(), [&](const Ref<GameObject>& object) -> Ref<GameObject> {
    if (object->name_ != first || (from_root && object->parent_)) return nullptr;
    // For "/a/b", first is "a" and Find gets "/b", whose empty first part it skips. For "a" alone
    // it gets an empty path and returns the object itself.
    const Ref<GameObject> found = object->Find(path.substr(first.size()));
    // Find accepts inactive children, so the end of the path is checked here. On null the walk
    // goes on to the next object named like the first part.
    return found && found->active_ ? found : nullptr;
  });
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  return FirstActive(Lifecycle::Roots(),
                     [tag](const Ref<GameObject>& object) { return object->tag_ == tag ? object : nullptr; });
}

std::string GameObject::HierarchyName() const { return parent_ ? parent_->HierarchyName() + "/" + name_ : name_; }

void GameObject::SetLayer(int layer) {
  // Layers run from 0 to 31; any other raises before something has changed.
  if (layer < 0 || layer >= kLayerCount) Raise("There is no layer {}", layer);
  layer_ = layer;
  // Each shown renderer has its own copy of the layer in its entry, which must follow.
  for (Renderer* renderer = shown_renderers_; renderer; renderer = renderer->next_on_object_) {
    renderer->Entry()->layer = layer;
    Renderer::CountChange(renderer->shown_index_);
  }
}

void GameObject::ComponentsChanged() {
  // Lifecycle::NotifyWillRender builds its list of listeners anew from components_ when it sees
  // this flag.
  render_listeners_stale_ = true;
  for (Renderer* renderer = shown_renderers_; renderer; renderer = renderer->next_on_object_)
    renderer->NeighboursChanged();
}

bool GameObject::ActiveSelf() const {
  RequireAlive();
  return active_self_;
}

bool GameObject::ActiveInHierarchy() const {
  RequireAlive();
  return active_;
}

void GameObject::SetActive(bool active) {
  RequireAlive();
  // Below an inactive parent the refresh finds active_ unchanged and runs no callbacks; the new
  // active_self_ counts once the parent is active.
  if (std::exchange(active_self_, active) != active) Lifecycle::RefreshActive({this});
}

void SetLayerRecursively(const Ref<GameObject>& object, int layer) {
  object->SetLayer(layer);
  for (const Ref<GameObject>& child : object->Children()) SetLayerRecursively(child, layer);
}

// The flag counts on the root only, which is where IsKeptAcrossScenes reads it.
void GameObject::KeepAcrossScenes() { Root()->persistent_ = true; }

void GameObject::MoveToOpenScene() {
  SetParent(nullptr);
  // This must come after SetParent, which hands the flag of the old root on to an object that
  // becomes a root.
  persistent_ = false;
}

Ref<GameObject> GameObject::Parent() const {
  RequireAlive();
  return parent_;
}

Ref<GameObject> GameObject::Root() const {
  RequireAlive();
  return parent_ ? parent_->Root() : const_cast<GameObject*>(this);
}

void GameObject::SetParent(const Ref<GameObject>& parent, Keep keep) {
  RequireAlive();
  GameObject* const wanted = parent.Get();
  if (wanted == parent_ || destroying_) return;
  // Putting an object under itself or a descendant would close a loop, and the walks up and down
  // the tree would not end.
  if (is_template_ || (wanted && (wanted->is_template_ || wanted->IsAtOrBelow(this)))) {
    return Log::Warning("'{}' cannot be put under '{}'", name_, wanted ? wanted->name_ : "the scene");
  }

  // The world pose depends on parent_, so it is read before the link changes. The matrix is copied
  // because LocalToWorld returns a reference to a cache that is overwritten later.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Matrix4 world = LocalToWorld();
  // Whatever leaves a persistent object stays persistent until it is put under another.
  persistent_ = !wanted && Root()->persistent_;
  // Siblings picks its list by parent_: the old one before the assignment, the new one after it.
  Siblings().Remove(this);
  parent_ = wanted;
  Siblings().Add(this);
  PoseChanged();

  if (keep == Keep::WorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    const Matrix4 unscaled = Matrix4::Rotate(rotation_);
    // Takes the new parent and the new rotation out of the old world matrix; what remains on the
    // diagonal is the scale. An unrotated root of scale 1 put under a parent of scale 2 gets 0.5.
    // Shear, which a scale cannot express, is dropped.
    const Matrix4 scale = (wanted ? wanted->LocalToWorld() * unscaled : unscaled).Inverse() * world;
    SetLocalScale({scale(0, 0), scale(1, 1), scale(2, 2)});
  }
  // An active object put under an inactive parent has active_ true against false, so it is
  // refreshed with all below it.
  if (active_self_ && active_ != (!wanted || wanted->active_)) Lifecycle::RefreshActive({this});
}

const List<Ref<GameObject>>& GameObject::Children() const {
  RequireAlive();
  return children_;
}

Ref<GameObject> GameObject::Find(std::string_view path) const {
  RequireAlive();
  if (path.empty()) return const_cast<GameObject*>(this);
  const std::string_view first = path.substr(0, path.find('/'));
  // For "a" the sum is 2 but the size 1; without the minimum, substr would throw.
  const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
  if (first.empty() || first == ".") return Find(rest);
  if (first == "..") return parent_ ? parent_->Find(rest) : nullptr;
  // Siblings may share a name: if the first "a" has no "b", "a/b" goes on to the next "a".
  for (const Ref<GameObject>& child : children_) {
    if (child->name_ != first) continue;
    if (Ref<GameObject> found = child->Find(rest)) return found;
  }
  return nullptr;
}

bool GameObject::IsAtOrBelow(const Ref<GameObject>& ancestor) const {
  RequireAlive();
  return ancestor == this || (parent_ && parent_->IsAtOrBelow(ancestor));
}

List<Ref<GameObject>>& GameObject::Siblings() const { return parent_ ? parent_->children_ : Lifecycle::Roots(); }

int GameObject::SiblingIndex() const {
  RequireAlive();
  return Max(0, Siblings().IndexOf(const_cast<GameObject*>(this)));
}

void GameObject::SetSiblingIndex(int index) {
  RequireAlive();
  List<Ref<GameObject>>& siblings = Siblings();
  // The count is taken after the removal: of three siblings, index 3 becomes 2, the end. A
  // negative index means the end too. An object in no list, such as a template's root, is not
  // inserted.
  if (siblings.Remove(this)) siblings.Insert(index < 0 ? siblings.Count() : Min(index, siblings.Count()), this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(Siblings().Count()); }

bool GameObject::Search(Where where, Inactive inactive, void* context, Visitor visitor) const {
  RequireAlive();
  for (int i = 0; i < components_.Count(); ++i) {
    if (visitor(*components_[i], context)) return true;
  }
  // Tests the object's own flag, not active_, so that a search starting at an inactive object
  // still finds what is below it.
  const auto counts = [inactive](const GameObject& object) {
    return inactive == Inactive::Include || object.active_self_;
  };
  // A child that does not count hides its whole branch, while a parent that does not count is
  // passed over and the walk goes on above it.
  for (int i = 0; where == Where::Children && i < children_.Count(); ++i) {
    if (counts(*children_[i]) && children_[i]->Search(where, inactive, context, visitor)) return true;
  }
  for (const GameObject* above = parent_; where == Where::Parents && above; above = above->parent_) {
    if (counts(*above) && above->Search(Where::Self, inactive, context, visitor)) return true;
  }
  return false;
}

Component& GameObject::AttachDormant(std::unique_ptr<Component> component) {
  RequireAlive();
  // The reference is taken first, as the move leaves the pointer empty.
  Component& attached = *component;
  Lifecycle::Own(std::move(component));
  attached.object_ = this;
  components_.Add(&attached);
  ComponentsChanged();
  return attached;
}

Ref<Component> GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = AttachDormant(std::move(component));
  // Awake may run in here, so the component already has its object and its place in the list.
  Lifecycle::Refresh(attached);
  return &attached;
}

void GameObject::DestroyNow() {
  if (!destroying_) Lifecycle::DestroyObjects({this});
}

}  // namespace kivo
