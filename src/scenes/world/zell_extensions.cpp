/*
 * Spawns objects that the save system can tell apart, and builds copies that only look like their
 * source. Spawning instantiates the original, then gives the containers in the copy new ids and
 * binds a new record to each. Visual copies take no part in that: they are plain objects with
 * cloned materials, built recursively alongside the source tree.
 */
#include "scenes/world/zell_extensions.h"

#include <tuple>

#include "engine/data/field_pairs.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "render/lighting/playset_lit_object.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr float kGapToNearPlane = 0.01f;

// Replaces the identity that the copy brought along from its original. The state is filled in
// first because the record takes its identity from it, and the record is bound last. An empty guid
// is reported unless the container is excluded from saving, but the new identity is given all the
// same.
void GiveNewIdentity(const Ref<ComponentContainer>& container, const std::string& guid) {
  SaveState& state = container->MySaveState;
  if (guid.empty() && !state.ignoreSerialize) {
    Log::Error("You have to specify a prefabGUID in order to save instantiated object {}",
               container->GetObject()->HierarchyName());
  }
  // The scene part is the same constant for all spawned objects, so the counter alone keeps their
  // ids apart.
  state.MyID = IDcomponent(ZellSerialization::INSTANTIATED, ZellSerialization::GetNewInstantiatedID());
  state.Instantiated = true;
  state.PrefabGUID = guid;
  if (container->DepthSorting.IsBase()) {
    container->DepthSorting.OverrideAddToBaseDepthHandlers();
    container->DepthSorting.CalculateBaseThickness();
  }
  const RecordPtr record = container->ConstructSerializableObject();
  record->serializableSaveState.TakeIdentity(state);
  record->Bind(container);
}

void CopySprite(const Ref<GameObject>& from, const Ref<GameObject>& to) {
  const Ref<SpriteRenderer> source = from->GetComponent<SpriteRenderer>();
  if (!source) return;
  const Ref<SpriteRenderer> copy = to->AddComponent<SpriteRenderer>();
  CopyInto(*copy, *source, std::tuple{&SpriteRenderer::Sprite, &SpriteRenderer::Color});
  copy->SetEnabled(source->IsEnabled());
  const Ref<Material> material = source->OwnMaterial()->Clone();
  copy->SetSharedMaterial(material);
  Log::Info("material is: {}", material->Name());
}

// Does nothing unless the source has both a filter and a renderer. Without own_mesh the copy
// shares the source's mesh, so a change to its vertices would show on both.
void CopyMesh(const Ref<GameObject>& from, const Ref<GameObject>& to, bool own_mesh) {
  const Ref<MeshFilter> filter = from->GetComponent<MeshFilter>();
  const Ref<MeshRenderer> source = from->GetComponent<MeshRenderer>();
  if (!filter || !source) return;
  const Ref<Mesh>& mesh = filter->SharedMesh;
  to->AddComponent<MeshFilter>()->SetSharedMesh(own_mesh && mesh ? mesh->Clone() : mesh);
  const Ref<MeshRenderer> copy = to->AddComponent<MeshRenderer>();
  for (const Ref<Material>& material : source->SharedMaterials) {
    // Empty slots are kept as null, so that the materials stay at the same positions as in the
    // source.
    copy->SharedMaterials.Add(material ? material->Clone() : nullptr);
  }
  copy->SetEnabled(source->IsEnabled());
}

}  // namespace

Ref<GameObject> ZellExtensions::SetNewUniqueID(const Ref<GameObject>& obj, const std::string& prefabGUID) {
  const List<Ref<ComponentContainer>> active = obj->GetComponentsInChildren<ComponentContainer>();
  for (const Ref<ComponentContainer>& container : active) GiveNewIdentity(container, prefabGUID);
  // Inactive parts are saved too; without ids of their own, all copies would share one record.
  for (const Ref<ComponentContainer>& container : active) {
    if (!container->DepthSorting.IsBase()) continue;
    for (const Ref<ComponentContainer>& part : SavedPartsOf(container->GetObject())) {
      // Parts handled in the first loop are skipped, as a second turn would give them another id
      // and another record.
      if (!active.Contains(part)) GiveNewIdentity(part, prefabGUID);
    }
  }
  return obj;
}

Ref<GameObject> ZellExtensions::SpawnUnique(const Ref<GameObject>& original, const std::string& prefabGUID) {
  return SetNewUniqueID(Instantiate(original), prefabGUID);
}

Ref<GameObject> ZellExtensions::SpawnUnique(const Ref<GameObject>& original, Vector3 position, Quaternion rotation,
                                            const std::string& prefabGUID) {
  // With a near plane at 0.3 the copy gets a z of 0.31. The position is passed by value, so the
  // caller's own stays as it was.
  position.z = Camera::Main()->NearClipPlane + kGapToNearPlane;
  return SetNewUniqueID(Instantiate(original, position, rotation), prefabGUID);
}

void ZellExtensions::MakeVisualCopy(const Ref<GameObject>& transform, const Ref<GameObject>& copying, bool copyMesh) {
  // Loops over a snapshot of the children, because creating copies adds to the live list when both
  // arguments are the same object.
  for (const Ref<GameObject>& child : List<Ref<GameObject>>(copying->Children())) {
    // An inactive child is left out with everything below it. The target itself is skipped when it
    // is a child of the source, or it would be copied into itself.
    if (!child->ActiveSelf() || child == transform) continue;
    const Ref<GameObject> copy = GameObject::Create("tempcopy", transform);
    copy->SetPosition(child->Position());
    copy->SetRotation(child->Rotation());
    copy->SetLocalScale(child->LocalScale());
    CopySprite(child, copy);
    CopyMesh(child, copy, copyMesh);
    // The component is added fresh, and no values are carried over from the child's.
    if (child->GetComponent<PlaysetLitObject>()) copy->AddComponent<PlaysetLitObject>();
    MakeVisualCopy(copy, child, copyMesh);
  }
}

void ZellExtensions::CopyToClipboard(const std::string& s) { Input::SetClipboard(s); }

}  // namespace kivo
