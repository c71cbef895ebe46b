#include "core/objects/component_container.h"

#include "core/assets/prefab_path_lookup.h"
#include "core/playset_object/playset_object.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animator.h"
#include "scenes/entries/load_world_handler.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

REGISTER_COMPONENT(ComponentContainer, CountedBehaviour, MySaveState, DepthSorting);
REGISTER_STATE(ComponentContainer, LoadedThis, Falling);

namespace {

Ref<ComponentContainer> BaseObjectOn(const Ref<GameObject>& object) {
  const Ref<ComponentContainer> container = object->GetComponent<ComponentContainer>();
  return container && container->DepthSorting.IsBase() ? container : nullptr;
}

}  // namespace

void ComponentContainer::Awake() {
  MyComponents.Add(&MySaveState);
  MyComponents.Add(&DepthSorting);
  for (int i = MyComponents.Count() - 1; i >= 0; --i) MyComponents[i]->Awake(this);
}

void ComponentContainer::Start() { DepthSorting.Start(); }

void ComponentContainer::OnDestroy() {
  CountedBehaviour::OnDestroy();
  // When the whole scene goes, its depth order goes with it.
  if (!ApplicationQuitting && !LoadingManager::IsLoadingScene) DepthSorting.Cleanup();
}

RecordPtr ComponentContainer::ConstructSerializableObject() {
  if (DepthSorting.IsBase()) return std::make_shared<SerializableBaseCC>();
  return std::make_shared<SerializableInternalCC>();
}

bool ComponentContainer::IsPlayScene() const {
  if (!_isPlayScene) _isPlayScene = static_cast<bool>(FindInScene<LoadWorldHandler>());
  return *_isPlayScene;
}

bool ComponentContainer::HasTag(Tag tag) const { return TagBehaviour && TagBehaviour->Tags.Contains(tag); }

float ComponentContainer::GravityMod() const { return TagBehaviour ? TagBehaviour->GetGravityMod() : 1; }

std::string ComponentContainer::GetPrefabPath() const {
  return MySICC ? MySICC->serializableSaveState.GetPrefabPath() : PrefabPathLookup::GetSharedInstance()->GetPath(ID());
}

Ref<ComponentContainer> ComponentContainer::GetBaseObject() {
  if (DepthSorting.IsBase()) return this;
  const Ref<GameObject> parent = GetObject()->Parent();
  const Ref<ComponentContainer> above = parent ? parent->GetComponent<ComponentContainer>() : nullptr;
  return above ? above->GetBaseObject() : nullptr;
}

Ref<ComponentContainer> ComponentContainer::GetBasiestObject() {
  Ref<ComponentContainer> outermost = DepthSorting.IsBase() ? this : nullptr;
  for (Ref<GameObject> at = GetObject()->Parent(); at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) outermost = base;
  }
  return outermost;
}

Ref<ComponentContainer> ComponentContainer::GetBaseObjectForTransform(const Ref<GameObject>& transform) {
  for (Ref<GameObject> at = transform; at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) return base;
  }
  return nullptr;
}

void ComponentContainer::GetAllParentBaseObjects(List<Ref<ComponentContainer>>& list) const {
  for (Ref<GameObject> at = GetObject()->Parent(); at; at = at->Parent()) {
    if (const Ref<ComponentContainer> base = BaseObjectOn(at)) list.Add(base);
  }
}

void ComponentContainer::SetRenderersEnabled(bool enabled) {
  for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) renderer->SetEnabled(enabled);
}

List<Ref<ComponentContainer>> ComponentContainer::GetSerializableChildCCs() const {
  auto children = GetComponentsInChildren<ComponentContainer>(Inactive::Include);
  children.RemoveIf([&](const auto& child) { return child.Get() == this || child->MySaveState.ignoreSerialize; });
  return children;
}

void ComponentContainer::GetAnimatorsInHierarchyRecursively(const Ref<GameObject>& transform,
                                                            List<Ref<MeshAnimator>>& list) {
  if (const Ref<MeshAnimator> animator = transform->GetComponent<MeshAnimator>()) list.Add(animator);
  for (const Ref<GameObject>& child : transform->Children()) {
    if (!child->GetComponent<PlaysetObject>()) GetAnimatorsInHierarchyRecursively(child, list);
  }
}

void ComponentContainer::LogMissing(const std::type_info& type) const {
  Log::Error("Expected to find component of type {} but found none for {}",
             ReplaceAll(Demangle(type.name()), "kivo::", ""), Name());
}

}  // namespace kivo
