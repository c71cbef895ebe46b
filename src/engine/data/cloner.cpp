/*
 * Copies a tree of game objects in two passes and then wakes it. CopyTree first makes all objects
 * and components and notes each original with its copy; only then does Clone copy the component
 * fields, so that a reference can be pointed at any copy, even of a component later in the tree.
 * Both forms of Instantiate place the copy between Clone and Wake.
 */
#include "engine/data/cloner.h"

#include <tuple>

#include "engine/data/field_pairs.h"
#include "engine/scene/lifecycle.h"

namespace kivo {

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent, Keep keep) {
  const Ref<GameObject> copy = Cloner::Clone(original, parent);
  // The copy starts with the original's local pose, which means another place under another
  // parent. The world pose is restored if the caller asks for it under a new parent, or if the
  // original had a parent and the copy has none.
  if (parent ? keep == Keep::WorldPose : static_cast<bool>(original->Parent())) {
    copy->SetPosition(original->Position());
    copy->SetRotation(original->Rotation());
  }
  if (parent && keep == Keep::WorldPose) {
    const Vector3 wanted = original->LossyScale();
    const Vector3 above = parent->LossyScale();
    // A wanted scale of 6 below a parent of 2 gives a local 3. Below a parent scaled to 0 no ratio
    // exists, so the wanted scale is taken as it is.
    const auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
    copy->SetLocalScale({ratio(wanted.x, above.x), ratio(wanted.y, above.y), ratio(wanted.z, above.z)});
  }
  Cloner::Wake(copy);
  return copy;
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                            const Ref<GameObject>& parent) {
  const Ref<GameObject> copy = Cloner::Clone(original, parent);
  copy->SetPosition(position);
  copy->SetRotation(rotation);
  Cloner::Wake(copy);
  return copy;
}

Ref<GameObject> Cloner::Clone(const Ref<GameObject>& original, const Ref<GameObject>& parent) {
  if (!original) Raise("The object to instantiate is none");
  Cloner cloner;
  const Ref<GameObject> copy = cloner.CopyTree(*original, parent);
  copy->name_ += "(Clone)";
  for (const auto& [from, to] : cloner.components_) {
    // CopyFields ties tracked members to `current_` and names it in errors, so it must be set
    // before each call.
    cloner.current_ = to;
    cloner.CopyFields(typeid(*from), dynamic_cast<void*>(to), dynamic_cast<const void*>(from));
  }
  return copy;
}

void Cloner::Wake(const Ref<GameObject>& copy) { Lifecycle::RefreshActive({copy}); }

Ref<GameObject> Cloner::CopyTree(const GameObject& original, const Ref<GameObject>& parent) {
  const Ref<GameObject> copy = GameObject::CreateDormant(original.name_, parent, false);
  copies_[&original] = copy.Get();
  // The copy may be made below the original; it must not be copied in turn.
  copies_[copy.Get()] = nullptr;
  // What the copy takes of the object itself; its name is given above, its components and children are copied below.
  static constexpr std::tuple kOwnFields{&GameObject::tag_,         &GameObject::template_path_, &GameObject::layer_,
                                         &GameObject::active_self_, &GameObject::position_,      &GameObject::rotation_,
                                         &GameObject::angles_,      &GameObject::scale_};
  CopyInto(*copy, original, kOwnFields);

  for (const Component* component : original.components_) {
    const ClassInfo& info = ClassInfo::Of(typeid(*component));
    if (!info.create) Raise("{} cannot be cloned: it is not registered", component->ClassName());
    Component& made = copy->AttachDormant(std::unique_ptr<Component>(static_cast<Component*>(info.create().release())));
    made.enabled_ = component->enabled_;
    copies_[component] = &made;
    components_.Add({component, &made});
  }
  for (const Ref<GameObject>& child : original.children_) {
    if (!copies_.contains(child.Get())) CopyTree(*child, copy);
  }
  return copy;
}

void Cloner::CopyFields(const std::type_info& type, void* to, const void* from) {
  const ClassInfo& info = ClassInfo::Of(type);
  // ClassInfo::Of makes an empty entry for an unknown type, so a missing name is the sign that it
  // was never registered.
  if (info.name.empty())
    Raise("A field of {} cannot be cloned: {} is not registered", current_->ClassName(), type.name());
  // For the component itself this does nothing, since both lives are the same; a tracked member
  // gets the component as its owner.
  if (info.to_tracked) info.to_tracked(to)->ShareLifetimeOf(*current_);
  // A clone is the original stored and restored again: what a class keeps only while it is stored comes along.
  if (info.before_store) info.before_store(const_cast<void*>(from));
  // Both instances have the same layout, so one distance leads from any field of the copy to its
  // source, in base classes too. With the copy at 1000 and the original at 5000, the field at 1016
  // is read from 5016.
  const std::ptrdiff_t distance = static_cast<const char*>(from) - static_cast<const char*>(to);
  info.ForEachField(to, [&](const FieldInfo& field, void* address) {
    field.operations->copy(address, reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(address) + distance),
                           *this);
  });
  // Components later in the list have not had their fields copied yet when this runs.
  if (info.after_restore) info.after_restore(to);
}

Tracked* Cloner::Counterpart(Life* life) const {
  if (!life || !life->IsAlive()) return nullptr;
  // Only whole objects and components are in `copies_`, so a member is looked up through its
  // outermost owner.
  const Tracked* const owner = life->Outermost().object;
  const auto found = copies_.find(owner);
  if (found == copies_.end()) return nullptr;
  if (owner == life->object || !found->second) return found->second;

  // A member lies at the same place within the copy of its component.
  const auto offset = reinterpret_cast<std::uintptr_t>(life->object) -
                      reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(owner));
  // A member at 5040 in a component at 5000 has offset 40. One that lies outside the component's
  // own memory has no counterpart; an address below it wraps to a huge offset and is caught as
  // well.
  if (offset >= ClassInfo::Of(typeid(*owner)).size) return nullptr;
  return reinterpret_cast<Tracked*>(static_cast<char*>(dynamic_cast<void*>(found->second)) + offset);
}

}  // namespace kivo
